/*
 * Runs the two whole-document tools as modal dialogs whose parent is the given widget. Validate
 * reads the editor's whole text and either warns that it is too small or passes it to the
 * validator dialog. Text to Html runs the converter dialog and, when it is accepted, writes the
 * outcome either over the selection through the markup target or into a new workspace document
 * marked as changed.
 */
#include "app/toolcommands.h"

#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "txt2html/ui/texttohtmldialog.h"
#include "validator/ui/validatordialog.h"
#include "validator/validateguard.h"
#include "workspace/workspace.h"

namespace pagewick {

ToolCommands::ToolCommands(Services services, EditorWindow& editor, Workspace& workspace,
                           MarkupTarget& target, QWidget& dialogParent)
    : m_services(services), m_editor(editor), m_workspace(workspace), m_target(target),
      m_dialogParent(dialogParent)
{
}

void ToolCommands::validate()
{
    const QString text = m_editor.editor->wholeText();
    // A text judged too small gets only this warning, and the validator dialog never opens for it.
    if (isTooSmallToValidate(text)) {
        m_services.messages->show(kValidateTooSmallMessage, kValidateTooSmallCaption,
                                  MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    ValidatorDialog dialog(text, m_services, &m_dialogParent);
    dialog.exec();
}

void ToolCommands::textToHtml()
{
    TextToHtmlDialog dialog(m_services, &m_dialogParent);
    // A cancelled converter leaves the editor and the workspace untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ConverterOutcome outcome = dialog.outcome();
    if (!outcome.newPage) {
        // Written as the selected text: no colour, no snapshot; the change handling marks
        // the document changed.
        m_target.writeSelection(outcome.text);
        return;
    }
    // The number in the name comes from the workspace, so each converted page gets its own slot
    // number.
    const QString name = QStringLiteral("ConvertedFile_%1.htm").arg(m_workspace.nextSlotNumber());
    m_workspace.addChangedDocument(name, outcome.text);
}

} // namespace pagewick
