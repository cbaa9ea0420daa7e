#include "exacttextedit.h"

#include "editor/syntaxhighlighter.h"
#include "platform/qt/showncolour.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace pagewick {

namespace {

// The control's layout, with room to scroll past the end of a line wider than the screen. The
// control brings a caret that leaves the screen sideways back to the middle of the screen,
// which it can only do with room to spare: typing at the end of a long line then moves the
// screen once every few hundred pixels instead of at every key. The width grows in steps for
// the same reason: each change of the scroll range lays out and redraws the control's frame
// and both bars.
class WideLayout : public QPlainTextDocumentLayout {
public:
    WideLayout(QTextDocument* document, const QWidget* viewport)
        : QPlainTextDocumentLayout(document), m_viewport(viewport)
    {
        // The document announces an edit before any listener (the colours) adds to it.
        connect(document, &QTextDocument::contentsChange, this,
                [this](int from, int removed, int added) {
                    m_edit = Edit{from, removed, added};
                });
    }

    QSizeF documentSize() const override
    {
        constexpr qreal kRoom = 512; // pixels past the longest line, at least
        QSizeF size = QPlainTextDocumentLayout::documentSize();
        if (size.width() > m_viewport->width())
            size.setWidth(std::ceil((size.width() + kRoom) / kRoom) * kRoom);
        return size;
    }

protected:
    // Syntax colours mark a line changed whole when its colours change during an edit, and
    // the document adds that line to the edit by widening both its removed and its added
    // length; their sum reaches into the next line, and the layout then redraws the whole
    // screen at every key. When the edit itself stayed in one line, the lines are as many as
    // before and the widening covers only that line, the edit is laid out as it was made: that
    // line alone is laid out again (colours and all) and drawn.
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const QTextDocument* doc = document();
        const int blocks = doc->blockCount();
        if (m_edit && blocks == m_blockCount) {
            const QTextBlock line = doc->findBlock(m_edit->from);
            const bool editInLine = line
                == doc->findBlock(std::max(0, m_edit->from + m_edit->removed + m_edit->added - 1));
            const bool widenedInLine = doc->findBlock(from) == line
                && doc->findBlock(std::max(from, from + charsAdded - 1)) == line;
            if (line.isValid() && editInLine && widenedInLine) {
                from = m_edit->from;
                charsRemoved = m_edit->removed;
                charsAdded = m_edit->added;
            }
        }
        m_edit.reset();
        m_blockCount = blocks;
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    struct Edit {
        int from, removed, added;
    };
    const QWidget* m_viewport;
    std::optional<Edit> m_edit; // the edit as the document announced it, before any widening
    int m_blockCount = -1;      // the lines the layout last heard of
};

// Keys that only move the caret or extend the selection, and the modifiers alone: they never
// edit, and a large selection need not be read for them.
bool movesOnly(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_text(new TextDocument(this))
{
    QTextDocument* doc = m_text->document();
    m_text->setDocumentLayout(new WideLayout(doc, viewport()));
    setDocument(doc);
    // The snapshot history is the only undo.
    setUndoRedoEnabled(false);
    connect(m_text, &TextDocument::wholeTextReplaced, this, &ExactTextEdit::onTextReplaced);
    connect(m_text, &TextDocument::exactTextEdited, this, &ExactTextEdit::exactTextEdited);
    connect(m_text, &TextDocument::changesWritten, this, &ExactTextEdit::onChangesWritten);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &ExactTextEdit::keepCaretLineShaped);
    keepCaretLineShaped();
}

void ExactTextEdit::keepCaretLineShaped()
{
    // The control shapes a line's text again every time it draws it, so each blink of the
    // caret and each key shaped whole lines again. The caret's line and its neighbours (the
    // caret's rectangle reaches into them by a pixel) keep their shaped glyphs; a line left
    // behind lets them go at its next drawing.
    const QTextBlock caret = textCursor().block();
    const std::array<QTextBlock, 3> wanted = {caret.previous(), caret, caret.next()};
    for (const QTextCursor& kept : m_shapedLines) {
        const QTextBlock block = kept.block();
        if (block.isValid() && std::find(wanted.begin(), wanted.end(), block) == wanted.end())
            block.layout()->setCacheEnabled(false);
    }
    m_shapedLines.clear();
    for (const QTextBlock& block : wanted) {
        if (!block.isValid())
            continue;
        block.layout()->setCacheEnabled(true);
        m_shapedLines.push_back(QTextCursor(block));
    }
}

void ExactTextEdit::paintEvent(QPaintEvent* e)
{
    // Replacing the text or splitting the line makes the caret's line a new block without a
    // word to the cursor signal.
    keepCaretLineShaped();
    QPlainTextEdit::paintEvent(e);
}

void ExactTextEdit::onTextReplaced()
{
    // A text put in whole is plain: with the caret left in a coloured insert, what is typed
    // into the page shown next would take that colour.
    setTextCursor(QTextCursor(document()));
    setCurrentCharFormat(QTextCharFormat());
    ensureCursorVisible();
    emit cursorPositionChanged();
    emit wholeTextReplaced();
}

void ExactTextEdit::onChangesWritten(qsizetype caret)
{
    if (caret >= 0)
        setCaretPosition(int(caret));
    setCurrentCharFormat(QTextCharFormat());
    ensureCursorVisible();
}

void ExactTextEdit::makeChanges(const TextChanges& changes)
{
    m_text->makeChanges(changes);
    const std::vector<TextChange>& list = changes.changes();
    if (list.empty())
        return;
    setCaretPosition(int(list.front().pos));
    setCurrentCharFormat(QTextCharFormat());
    ensureCursorVisible();
}

int ExactTextEdit::selectionLength() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return 0;
    return int(m_text->offsetAt(c.selectionEnd()) - m_text->offsetAt(c.selectionStart()));
}

int ExactTextEdit::caretPosition() const
{
    return int(m_text->offsetAt(textCursor().position()));
}

void ExactTextEdit::setCaretPosition(int offset)
{
    QTextCursor c = textCursor();
    c.setPosition(m_text->positionAt(offset));
    setTextCursor(c);
}

int ExactTextEdit::selectionStartOffset() const
{
    return int(m_text->offsetAt(textCursor().selectionStart()));
}

int ExactTextEdit::selectionEndOffset() const
{
    return int(m_text->offsetAt(textCursor().selectionEnd()));
}

void ExactTextEdit::selectRange(int start, int end)
{
    QTextCursor c = textCursor();
    c.setPosition(m_text->positionAt(start));
    c.setPosition(m_text->positionAt(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString ExactTextEdit::selectedExactText() const
{
    const QTextCursor c = textCursor();
    return m_text->textBetween(c.selectionStart(), c.selectionEnd());
}

void ExactTextEdit::setSelectedExactText(const QString& text)
{
    QTextCursor c = textCursor();
    m_text->replace(c, text, currentCharFormat());
    setTextCursor(c);
}

void ExactTextEdit::setSelectedExactText(const QString& text, const QColor& colour)
{
    QTextCharFormat format = currentCharFormat();
    format.merge(colourFormat(colour));
    QTextCursor c = textCursor();
    m_text->replace(c, text, format);
    setTextCursor(c);
}

void ExactTextEdit::setSelectionColor(const QColor& color)
{
    const QTextCharFormat format = colourFormat(color);
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

QColor ExactTextEdit::shownColour(const QColor& given) const
{
    return pagewick::shownColour(given, palette());
}

QTextCharFormat ExactTextEdit::colourFormat(const QColor& given) const
{
    QTextCharFormat format;
    format.setForeground(shownColour(given));
    format.setProperty(kGivenColour, given);
    return format;
}

void ExactTextEdit::changeEvent(QEvent* e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        recolour();
}

void ExactTextEdit::recolour()
{
    struct Coloured {
        int start, end;
        QColor given;
    };
    std::vector<Coloured> coloured;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(kGivenColour))
                coloured.push_back({fragment.position(), fragment.position() + fragment.length(),
                                    format.property(kGivenColour).value<QColor>()});
        }
    }
    if (!coloured.empty()) {
        // Only colours change: the document's listeners (the change tracking, the journal)
        // hear nothing, and the layout, which the document tells directly, draws them anew.
        const QSignalBlocker quiet(document());
        QTextCursor c(document());
        c.beginEditBlock();
        for (const Coloured& range : coloured) {
            c.setPosition(range.start);
            c.setPosition(range.end, QTextCursor::KeepAnchor);
            c.mergeCharFormat(colourFormat(range.given));
        }
        c.endEditBlock();
    }
    const QTextCharFormat next = currentCharFormat();
    if (next.hasProperty(kGivenColour))
        mergeCurrentCharFormat(colourFormat(next.property(kGivenColour).value<QColor>()));
    for (auto* highlighter : document()->findChildren<SyntaxHighlighter*>())
        highlighter->useColoursOf(palette());
    viewport()->update();
}

bool ExactTextEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // The program's commands win over the control's own keys (Ctrl+X is Exit, Ctrl+A is
        // Save As): leave every key with Ctrl or Alt, and the function keys, to the shortcuts.
        // A key no command claims still arrives here as an ordinary key press.
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool commandKey = (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || (ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F12);
        if (commandKey) {
            e->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void ExactTextEdit::stepOverSoftBreak(const QKeyEvent* e)
{
    QTextCursor c = textCursor();
    const QTextBlock block = c.block();
    const auto mode
        = (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const bool softBefore = c.atBlockStart() && block.previous().isValid()
        && m_text->endingOf(block.previous()) == LineEnd::Soft;
    const bool softAfter
        = c.atBlockEnd() && block.next().isValid() && m_text->endingOf(block) == LineEnd::Soft;
    bool step = false;
    switch (e->key()) {
    case Qt::Key_Backspace:
        step = softBefore && !c.hasSelection();
        break;
    case Qt::Key_Left:
        step = softBefore && (mode == QTextCursor::KeepAnchor || !c.hasSelection());
        break;
    case Qt::Key_Delete:
        step = softAfter && !c.hasSelection();
        break;
    case Qt::Key_Right:
        step = softAfter && (mode == QTextCursor::KeepAnchor || !c.hasSelection());
        break;
    default:
        break;
    }
    if (!step)
        return;
    const bool back = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left;
    c.movePosition(back ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter, mode);
    setTextCursor(c);
}

void ExactTextEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space)
        emit spacePressed();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !isReadOnly()) {
        // Shift+Enter would type U+2028; every Enter types the document's own line break.
        setSelectedExactText(typedLineBreak());
        ensureCursorVisible();
        return;
    }
    stepOverSoftBreak(e);
    if (!movesOnly(e) && !isReadOnly())
        m_text->expectEditAt(textCursor());
    QPlainTextEdit::keyPressEvent(e);
}

void ExactTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!isReadOnly())
        m_text->expectEditAt(textCursor());
    QPlainTextEdit::inputMethodEvent(e);
}

void ExactTextEdit::mousePressEvent(QMouseEvent* e)
{
    // A press in the selection may start a drag that moves the selection out of the control,
    // which removes it once dropped elsewhere.
    const QTextCursor c = textCursor();
    if (!isReadOnly() && c.hasSelection()) {
        const int at = cursorForPosition(e->position().toPoint()).position();
        if (at >= c.selectionStart() && at <= c.selectionEnd())
            m_text->expectEditAt(c);
    }
    QPlainTextEdit::mousePressEvent(e);
}

void ExactTextEdit::dropEvent(QDropEvent* e)
{
    const QMimeData* data = e->mimeData();
    if (isReadOnly() || !data || !canInsertFromMimeData(data)) {
        QPlainTextEdit::dropEvent(e);
        return;
    }
    // The control would make a drop one edit of its own, the selection's removal and the
    // insertion together, which the document hears of only once both are made. The document
    // makes it instead, as the two edits it is.
    QTextCursor at = cursorForPosition(e->position().toPoint());
    const bool moved = e->source() == viewport() && e->dropAction() == Qt::MoveAction;
    if (moved && textCursor().hasSelection()) {
        // The drop point follows the text as the selection goes.
        QTextCursor selection = textCursor();
        m_text->replace(selection, QString(), QTextCharFormat());
    }
    setTextCursor(at);
    insertFromMimeData(data);
    e->acceptProposedAction();
    // What the control does at the end of a drag of its own: the drop marker goes, and so do
    // the drag's scrolling.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    ensureCursorVisible();
}

void ExactTextEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's Cut, Delete and control characters edit the selection once chosen; nothing
    // else edits while the menu is open.
    if (!isReadOnly())
        m_text->expectEditAt(textCursor());
    QPlainTextEdit::contextMenuEvent(e);
}

void ExactTextEdit::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    if (!e->isAutoRepeat())
        emit keyReleased(e->key());
}

QMimeData* ExactTextEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedExactText());
    return data;
}

bool ExactTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void ExactTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        setSelectedExactText(source->text());
}

} // namespace pagewick
