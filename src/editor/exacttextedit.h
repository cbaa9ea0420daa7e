#pragma once
// The edit control as a view over the document's exact text.
//
// QTextDocument keeps one block per line and forgets what ended each line (CR LF, LF, a lone
// CR all become one block break). This control remembers each line's own ending in its
// block's user state and maps caret and selection offsets between its positions and offsets
// in the exact text, in which a CR LF counts as two characters. The exact text itself is
// kept beside the document and updated at every change. Everything the program reads
// or writes goes through the operations here; QPlainTextEdit::toPlainText() is never used
// for document text (it turns U+00A0 into a space).

#include "workspace/documentstatus.h"

#include <QColor>
#include <QPlainTextEdit>

namespace pagewick {

class ExactTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ExactTextEdit(QWidget* parent = nullptr);

    // The exact text, kept up to date at every change, so reading it costs nothing.
    QString wholeText() const { return m_text; }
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

    // The colour of the selection and of what is typed or inserted next.
    void setSelectionColor(const QColor& color);

    // The line break that Enter types: LF in a document that has only LF, CR LF otherwise.
    QString typedLineBreak() const;

    // The line ends as the control knows them, without reading the text: the one style all
    // lines share, or mixed once any line has ended otherwise.
    LineEnds lineEnds() const;
    // The selection's length in the exact text, reading only the selected lines.
    int selectionLength() const;

signals:
    void spacePressed();
    void keyReleased(int key);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onContentsChange(int position, int removed, int added);
    int endingIndexOf(const QTextBlock& block) const;
    QString exactText(int qtStart, int qtEnd) const;
    int toOffset(int qtPos) const;
    int toQtPos(int offset) const;
    void markBlockEnding(QTextBlock block, int endingIndex);
    void rejoinSplitCrLf(int firstBlock, int lastBlock);

    int m_defaultEnding = 0; // index into the table of line endings
    bool m_uniform = true;   // every block ends with the default ending
    QString m_text;          // the document's exact text
    bool m_ownEdit = false;  // an edit of ours is under way and updates m_text itself
};

} // namespace pagewick
