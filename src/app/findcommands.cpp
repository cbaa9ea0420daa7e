/*
 * Runs the find commands against the editor's edit control. The find bar is made at first use by
 * ensureFindBar(), set as the editor's bottom panel and given the editing-keys setting recorded so
 * far. goToLine() opens a modal dialog bounded by the document's line count and moves the caret to
 * the start of the chosen line.
 */
#include "app/findcommands.h"

#include "app/gotolinedialog.h"
#include "editor/editorwindow.h"
#include "editor/findbar.h"

#include <QLineEdit>
#include <QTextBlock>

namespace pagewick {

FindCommands::FindCommands(EditorWindow& editor, MarkupTarget& target, QWidget& dialogParent)
    : m_editor(editor), m_target(target), m_dialogParent(dialogParent)
{
}

FindBar& FindCommands::ensureFindBar()
{
    if (!m_findBar) {
        m_findBar = new FindBar(*m_editor.editor, m_target);
        // A bar made now takes the setting recorded before it existed.
        m_findBar->setEditingKeysInBoxes(m_editingKeysInBoxes);
        m_editor.setBottomPanel(m_findBar);
    }
    return *m_findBar;
}

void FindCommands::setEditingKeysInBoxes(bool on)
{
    m_editingKeysInBoxes = on;
    if (m_findBar)
        m_findBar->setEditingKeysInBoxes(on);
}

void FindCommands::find()
{
    ensureFindBar().showFind();
}

void FindCommands::findNext()
{
    FindBar& bar = ensureFindBar();
    // With the bar hidden or empty, Find next opens it; a search runs only when there is text, so
    // on a fresh bar it just opens.
    if (bar.isHidden() || bar.findEdit->text().isEmpty())
        bar.showFind();
    if (!bar.findEdit->text().isEmpty())
        bar.findNext();
}

void FindCommands::replace()
{
    ensureFindBar().showReplace();
}

void FindCommands::goToLine()
{
    ExactTextEdit* edit = m_editor.editor;
    GoToLineDialog dialog(edit->textCursor().blockNumber() + 1, edit->document()->blockCount(),
                          &m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextCursor cursor = edit->textCursor();
    // setPosition() moves the anchor too, so the caret lands at the line's start with no
    // selection.
    cursor.setPosition(edit->document()->findBlockByNumber(dialog.line() - 1).position());
    edit->setTextCursor(cursor);
    // The line is centred in view, and focus returns to the edit control so typing carries on
    // there.
    edit->centerCursor();
    edit->setFocus(Qt::OtherFocusReason);
}

} // namespace pagewick
