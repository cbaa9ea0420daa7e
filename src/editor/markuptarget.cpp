/*
 * Forwards each call: text, caret and selection writes go to the editor window's edit control,
 * snippet inserts go to the editor window itself, and change marking goes to the workspace.
 */
#include "editor/markuptarget.h"

#include "editor/editorwindow.h"
#include "workspace/workspace.h"

namespace pagewick {

MarkupTarget::MarkupTarget(EditorWindow& editor, Workspace& workspace)
    : m_editor(editor), m_workspace(workspace)
{
}

QString MarkupTarget::wholeText() const
{
    return m_editor.editor->wholeText();
}

int MarkupTarget::caretPosition() const
{
    return m_editor.editor->caretPosition();
}

void MarkupTarget::setCaretPosition(int offset)
{
    m_editor.editor->setCaretPosition(offset);
}

void MarkupTarget::insertSnippet(const QString& text, const QColor& colour)
{
    m_editor.insertSnippet(text, colour);
}

void MarkupTarget::writeSelection(const QString& text)
{
    // Goes straight to the edit control rather than through the editor window's snippet path, so
    // no colour is applied.
    m_editor.editor->setSelectedExactText(text);
}

void MarkupTarget::markChanged()
{
    m_workspace.markChanged();
}

} // namespace pagewick
