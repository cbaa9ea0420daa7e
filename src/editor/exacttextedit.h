#pragma once
// The edit control: a view over the document's exact text (TextDocument), which it edits
// through the document's own operations. The view keeps what is about showing and typing:
// keys, the caret and selection in exact offsets, soft breaks stepped over as no character,
// shaped glyphs kept for the caret's line, the clipboard's exact characters, and colours drawn
// for the palette in force. QPlainTextEdit::toPlainText() is never used for document text (it
// turns U+00A0 into a space).

#include "editor/textdocument.h"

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
    static constexpr int kLongestShownLine = TextDocument::kLongestShownLine;

    explicit ExactTextEdit(QWidget* parent = nullptr);

    // The document shown: what the workspace reads and writes.
    TextDocument& textDocument() const { return *m_text; }

    // The document's own, for those that hold the control.
    QString wholeText() const { return m_text->wholeText(); }
    // A stretch of it, read from the lines that hold it, and its length.
    QString exactMid(qsizetype from, qsizetype length) const
    {
        return m_text->text(from, from + length);
    }
    qsizetype exactLength() const { return m_text->length(); }
    QString textFromBlocks() const { return m_text->textFromBlocks(); }
    void setWholeText(const QString& text) { m_text->setWholeText(text); }
    TextChanges takeChanges() { return m_text->takeChanges(); }
    TextChanges changes() const { return m_text->changes(); }
    void writeChanges(const TextChanges& changes) { m_text->writeChanges(changes); }
    // Makes these changes, which start from the text shown, as edits of the user's: they are
    // remembered (the caller records one snapshot after them, so they undo as one step) and
    // told through exactTextEdited. The caret goes to the start of the first change.
    void makeChanges(const TextChanges& changes);
    QString typedLineBreak() const { return m_text->typedLineBreak(); }
    LineEnds lineEnds() const { return m_text->lineEnds(); }

    int caretPosition() const;
    void setCaretPosition(int offset);
    int selectionStartOffset() const;
    int selectionEndOffset() const;
    void selectRange(int start, int end);
    // The selection's length in the exact text, reading only the selected lines.
    int selectionLength() const;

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

    // For the views beside the control (gutter, highlights, line-end marks): each block's
    // ending, offsets and the control's positions each way, and room beside the text.
    const BlockEndings& blockEndings() const { return m_text->endings(); }
    qsizetype toOffset(int qtPos) const { return m_text->offsetAt(qtPos); }
    int toQtPos(qsizetype offset) const { return m_text->positionAt(offset); }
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
    // The document's, told again for those that hold the control: each change of the exact
    // text once made (see TextDocument::exactTextEdited), and the whole text put in anew
    // (another document shown), after the caret went to its start.
    void exactTextEdited(const TextChanges& changes);
    void wholeTextReplaced();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The text was replaced whole: the caret at its start, plain, on screen.
    void onTextReplaced();
    void onChangesWritten(qsizetype caret);
    // Moves the cursor over a soft break, which stands for no character, so the key that
    // follows acts on a real one.
    void stepOverSoftBreak(const QKeyEvent* e);
    void keepCaretLineShaped();
    // The format that draws a colour chosen for white paper.
    QTextCharFormat colourFormat(const QColor& given) const;
    // Every coloured text, and the highlighters' colours, drawn for the palette now in force.
    void recolour();

    TextDocument* m_text;
    std::vector<QTextCursor> m_shapedLines; // in the lines whose shaped glyphs are kept
};

} // namespace pagewick
