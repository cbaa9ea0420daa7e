#include "app/assistcommands.h"

#include "editor/editorwindow.h"
#include "editor/exacttextedit.h"
#include "editor/htmlassist.h"
#include "editor/markuptarget.h"
#include "editor/wrapprompt.h"
#include "workspace/newpage.h"
#include "workspace/workspace.h"

#include <QFileInfo>
#include <QLineEdit>

namespace pagewick {

AssistCommands::AssistCommands(EditorWindow& editor, Workspace& workspace, MarkupTarget& target,
                               std::function<void()> statusChanged,
                               std::function<int(Option)> option, QWidget& dialogParent)
    : m_editor(editor), m_workspace(workspace), m_target(target),
      m_statusChanged(std::move(statusChanged)), m_dialogParent(dialogParent)
{
    // Addresses are completed from the folder of a page saved under a name of its own.
    const auto folder = [this] {
        const QFileInfo file(m_workspace.current().name);
        return file.isAbsolute() ? file.absolutePath() : QString();
    };
    m_assist = new HtmlAssist(*m_editor.editor, option, folder, m_editor.editor);
}

void AssistCommands::newHtml5Page()
{
    if (!m_workspace.newHtml5Document())
        return;
    // The caret waits on the empty line of the body.
    const QString text = html5PageTemplate();
    m_editor.editor->setCaretPosition(int(text.indexOf(QLatin1String("<body>")) + 8));
    m_statusChanged(); // UTF-8
}

void AssistCommands::complete()
{
    m_assist->complete();
}

void AssistCommands::wrapInElement()
{
    WrapPrompt prompt([this](const QString& answer) { return m_assist->wrapSelection(answer); },
                      m_lastWrap, &m_dialogParent);
    if (prompt.exec() != QDialog::Accepted)
        return;
    m_lastWrap = prompt.elementEdit->text();
    // Both tags in one snapshot: one Undo takes the wrapping back.
    m_target.markChanged();
}

} // namespace pagewick
