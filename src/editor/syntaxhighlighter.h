#pragma once
// Syntax colours in the edit control, over the line scanner of markup/syntaxscanner.h.
//
// The colours are the layout's own, drawn over the characters' formats and never part of the
// document: removing the highlighter brings back the colours the text had. The edit control
// keeps each line's ending in the block's user state, so the line's syntax state lives in the
// block's user data instead. Qt's highlighter only goes on to the next line when the user state
// changes; here, when a line ends in another state than the next line was coloured from, the
// lines after it are coloured again soon after, a slice at a time, until the states agree, so
// that a keystroke never waits for the rest of the document. A text put in whole (a document
// shown, an Undo, a large paste, the colours turned on) is coloured the same way, from its top:
// until the colouring reaches a line, that line has none.

#include "markup/syntaxscanner.h"

#include <QMetaMethod>
#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

namespace pagewick {

class SyntaxHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Colours the document, from its top, once the event loop runs. Nothing in the text
    // changes, so the document's listeners (the editor's change handling among them) hear
    // nothing of it.
    // The colours, chosen for white paper, are drawn as the palette's background needs them.
    explicit SyntaxHighlighter(QTextDocument* document, const QPalette& palette = QPalette());
    ~SyntaxHighlighter() override;

    // Draws the colours for another palette: the lines are coloured again from the top.
    void useColoursOf(const QPalette& palette);

    // The state block was coloured from, or nothing while it waits to be coloured (or when no
    // highlighter colours its document).
    static std::optional<SyntaxState> startStateOf(const QTextBlock& block);

    // True while lines still wait to be coloured.
    bool catchingUp() const { return !m_pending.empty(); }

    // A change of more characters than this is coloured after it, not in it.
    static constexpr int kLargeChange = 64 * 1024;

protected:
    void highlightBlock(const QString& text) override;

private:
    void noteChange(int position, int removed, int added);
    void colourLine(const QTextBlock& block);
    void keepPending();
    void catchUp();
    void colourEverythingAgain();

    std::array<QTextCharFormat, kSyntaxKindCount> m_formats;
    std::vector<SyntaxSpan> m_spans;
    // The line to colour again, as found during a pass, while no edit can move it...
    QTextBlock m_pendingBlock;
    // ... and between passes, as cursors, which follow the edits.
    std::vector<QTextCursor> m_pending;
    bool m_largeChange = false; // the pass under way leaves its lines to the catching up
    QMetaMethod m_linePass;     // Qt's pass over the lines of an edit, when it can be found
    QTimer m_catchUp;
};

} // namespace pagewick
