#include "app/clipboardcommands.h"

#include "editor/clipboardbankdialog.h"
#include "editor/editorwindow.h"
#include "editor/markuptarget.h"

namespace pagewick {

ClipboardCommands::ClipboardCommands(Services services, EditorWindow& editor, MarkupTarget& target,
                                     QWidget& dialogParent)
    : m_services(services), m_editor(editor), m_target(target), m_dialogParent(dialogParent)
{
}

// Copy, Cut and Paste go through the system clipboard; every copied or cut text also goes
// into the bank. None of them records a snapshot.
void ClipboardCommands::copy()
{
    const QString selected = m_editor.editor->selectedExactText();
    m_bank.add(selected);
    m_services.clipboard->setText(selected);
}

void ClipboardCommands::cut()
{
    copy();
    m_target.writeSelection(QString());
}

void ClipboardCommands::paste()
{
    m_target.writeSelection(m_services.clipboard->text());
}

void ClipboardCommands::openBank()
{
    ClipboardBankDialog dialog(
        m_bank, *m_services.clipboard,
        [this](const QString& text) { m_target.writeSelection(text); }, &m_dialogParent);
    dialog.exec();
}

} // namespace pagewick
