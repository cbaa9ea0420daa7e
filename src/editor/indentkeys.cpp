/*
 * Filters the edit control's key presses and turns them, each by its option, into indentation: Tab
 * and Shift+Tab indent or outdent lines, Tab types spaces, Enter carries the indentation on. The
 * changes are worked out by the assist library from the text read through m_reader, and apply
 * writes them with selectRange and setSelectedExactText; indent() and outdent() may also be called
 * directly.
 */
#include "indentkeys.h"

#include "editor/exacttextedit.h"

#include <QKeyEvent>

namespace pagewick {

IndentKeys::IndentKeys(ExactTextEdit* edit, const TextReader& reader)
    : QObject(edit), m_edit(edit), m_reader(reader)
{
    edit->installEventFilter(this);
}

void IndentKeys::indent()
{
    const TextRange selection{m_edit->selectionStartOffset(), m_edit->selectionEndOffset()};
    apply(indentLines(m_reader, selection, m_style));
}

void IndentKeys::outdent()
{
    const TextRange selection{m_edit->selectionStartOffset(), m_edit->selectionEndOffset()};
    apply(outdentLines(m_reader, selection, m_style));
}

void IndentKeys::apply(const LineEdits& lines)
{
    // From the last line up, so the offsets of the lines above still hold; each line keeps
    // the colours of its text. The key's release records them as one step.
    for (auto e = lines.edits.crbegin(); e != lines.edits.crend(); ++e) {
        m_edit->selectRange(int(e->from), int(e->from + e->length));
        m_edit->setSelectedExactText(e->text);
    }
    // The selection is set again only when some line changed.
    if (!lines.edits.isEmpty())
        m_edit->selectRange(int(lines.selection.from), int(lines.selection.to));
}

bool IndentKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_edit || e->type() != QEvent::KeyPress || m_edit->isReadOnly())
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // The keypad modifier is dropped, so Enter on the keypad counts as Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool tab = key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
    const bool backTab = key->key() == Qt::Key_Backtab
        || (key->key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier);
    // Shift+Tab always outdents with the option on; Tab indents only with a selection, otherwise
    // it falls to the spaces below or to the control.
    if (m_tabIndents && (backTab || (tab && m_edit->textCursor().hasSelection()))) {
        if (backTab)
            outdent();
        else
            indent();
        m_edit->ensureCursorVisible();
        return true;
    }
    if (tab && !m_style.useTabs) {
        // To the next tab stop.
        const int column = m_edit->textCursor().positionInBlock();
        const int width = std::max(m_style.tabWidth, 1);
        // Width 4 at column 6 types 2 spaces, reaching column 8; a width below 1 counts as 1, so
        // there is no division by zero.
        m_edit->setSelectedExactText(QString(width - column % width, QLatin1Char(' ')));
        m_edit->ensureCursorVisible();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (m_autoIndent && enter && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        // The indentation is read at the selection's start; the selection is replaced by the line
        // break and the indentation.
        const QString indentation = indentationForNewLine(m_reader, m_edit->selectionStartOffset());
        m_edit->setSelectedExactText(m_edit->typedLineBreak() + indentation);
        m_edit->ensureCursorVisible();
        return true;
    }
    return false;
}

} // namespace pagewick
