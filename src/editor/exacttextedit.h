#pragma once
// The edit control as a view over the document's exact text.
//
// QTextDocument keeps one block per line and forgets what ended each line (CR LF, LF, a lone
// CR all become one block break). This control remembers each block's own ending and maps
// caret and selection offsets between its positions and offsets in the exact text, in which
// a CR LF counts as two characters. The exact text itself is kept beside the document and
// changed in place at every edit, and every change is remembered until the edit history
// takes it, so neither typing nor a snapshot ever touches the whole text. Everything the
// program reads or writes goes through the operations here; QPlainTextEdit::toPlainText()
// is never used for document text (it turns U+00A0 into a space).
//
// Very long lines (a minified page) are shown in pieces of a few thousand characters, joined
// by soft breaks that stand for no character: laying out and drawing one line of megabytes
// at every keystroke and every blink of the caret would freeze the program.

#include "text/blockendings.h"
#include "text/textbuffer.h"
#include "text/textchanges.h"

#include "workspace/documentstatus.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>

#include <vector>

namespace pagewick {

class ExactTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // Lines longer than this are shown in pieces of this many characters.
    static constexpr int kLongestShownLine = 2000;

    explicit ExactTextEdit(QWidget* parent = nullptr);

    // The exact text, kept up to date at every change; reading it shares it.
    QString wholeText() const { return m_text.text(); }
    // A stretch of it, copied without disturbing the edit under way, and its length.
    QString exactMid(qsizetype from, qsizetype length) const { return m_text.mid(from, length); }
    qsizetype exactLength() const { return m_text.size(); }
    // The same text rebuilt from the control's lines and their remembered endings; for
    // checking that the two never part.
    QString textFromBlocks() const;
    void setWholeText(const QString& text);

    int caretPosition() const;
    void setCaretPosition(int offset);
    int selectionStartOffset() const;
    int selectionEndOffset() const;
    void selectRange(int start, int end);

    QString selectedExactText() const;
    // Replaces the selection, or inserts at the caret; the caret ends after the text and
    // nothing is selected. The text keeps exactly the line ends it carries.
    void setSelectedExactText(const QString& text);
    // The same, with the written text drawn in colour whatever stood before it.
    void setSelectedExactText(const QString& text, const QColor& colour);

    // The colour of the selection and of what is typed or inserted next.
    void setSelectionColor(const QColor& color);

    // The colours given above were chosen for white paper. They are drawn as shownColour()
    // makes them for the control's background, and drawn again when the palette changes; the
    // colour as given stays with the text (kGivenColour), and the text itself never changes.
    QColor shownColour(const QColor& given) const;
    static constexpr int kGivenColour = QTextFormat::UserProperty + 1;

    // The line break that Enter types: LF in a document that has only LF, CR LF otherwise.
    QString typedLineBreak() const;

    // What changed in the exact text since the last takeChanges().
    TextChanges takeChanges() { return std::exchange(m_changes, TextChanges()); }
    const TextChanges& changes() const { return m_changes; }
    // Makes these changes, which start from the text shown, touching only the ranges they
    // name; they are not remembered as changes. The caret goes to the end of the first change
    // with nothing selected (with no change it stays), and what is typed next is plain.
    void writeChanges(const TextChanges& changes);
    // Makes these changes, which start from the text shown, as edits of the user's: they are
    // remembered (the caller records one snapshot after them, so they undo as one step) and
    // told through exactTextEdited. The caret goes to the start of the first change.
    void makeChanges(const TextChanges& changes);
    // The line ends as the control knows them, without reading the text: the one style all
    // lines share, or mixed once any line has ended otherwise.
    LineEnds lineEnds() const;
    // The selection's length in the exact text, reading only the selected lines.
    int selectionLength() const;

    // For the views beside the control (gutter, highlights, line-end marks): the exact text,
    // each block's ending, offsets and the control's positions each way, and room beside the
    // text.
    const TextBuffer& exactBuffer() const { return m_text; }
    const BlockEndings& blockEndings() const { return m_endings; }
    qsizetype toOffset(int qtPos) const;
    int toQtPos(qsizetype offset) const;
    using QPlainTextEdit::setViewportMargins;
    // The first block the viewport shows, and where a block stands in viewport coordinates:
    // what the views beside and over the lines draw by, without laying out a cursor per line.
    QTextBlock firstShownBlock() const { return firstVisibleBlock(); }
    QRectF blockPlace(const QTextBlock& block) const
    {
        return blockBoundingGeometry(block).translated(contentOffset());
    }

signals:
    void spacePressed();
    void keyReleased(int key);
    // An edit is about to change the exact text while someone else still holds a copy of
    // it; if they let it go now, the edit does not copy the whole text.
    void sharedTextAboutToChange();
    // Each change of the exact text as it happens (typing, a paste, an Undo alike): changes
    // lead from the text before to the text now. A key's edit comes as it is made (the exact
    // text is the new one already; the control's lines may not be); the many changes of an
    // Undo, a Redo or makeChanges() come together once they are all made, so a listener pays
    // for them once.
    void exactTextEdited(const TextChanges& changes);
    // The whole text was put in anew (another document shown): earlier places mean nothing.
    void wholeTextReplaced();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onContentsChange(int position, int removed, int added);
    LineEnd endingOf(const QTextBlock& block) const;
    void setEnding(const QTextBlock& block, LineEnd end);
    QString exactText(int qtStart, int qtEnd) const;
    // The exact text at offset: the characters gone made way for inserted.
    void changeText(qsizetype offset, const QString& gone, const QString& inserted);
    // The cursor's selection := text, in format.
    void replaceSelection(QTextCursor& c, const QString& text, const QTextCharFormat& format);
    // The exact range [start, end) := text, widened so that it never cuts a CR LF or a
    // surrogate pair in two.
    void replaceRange(qsizetype start, qsizetype end, QString text);
    void applyChanges(const TextChanges& changes);
    void rejoinBlocks(int firstBlock, int lastBlock);
    // Moves the cursor over a soft break, which stands for no character, so the key that
    // follows acts on a real one.
    void stepOverSoftBreak(const QKeyEvent* e);
    void keepCaretLineShaped();
    // The format that draws a colour chosen for white paper.
    QTextCharFormat colourFormat(const QColor& given) const;
    // Every coloured text, and the highlighters' colours, drawn for the palette now in force.
    void recolour();

    BlockEndings m_endings;
    LineEnd m_typedEnding = LineEnd::CrLf;
    TextBuffer m_text;      // the document's exact text
    TextChanges m_changes;  // what changed in it since the last takeChanges()
    bool m_ownEdit = false; // an edit of ours is under way and updates m_text itself
    bool m_loading = false; // the whole text is being replaced; the endings come after
    bool m_batch = false;   // writeChanges() or makeChanges() under way: told at their end
    std::vector<QTextCursor> m_shapedLines; // in the lines whose shaped glyphs are kept
};

} // namespace pagewick
