/*
 * Turns the live preview on and off from a checkable action. On the first toggle it builds the
 * LivePreview and its status-bar address button. make() wires edits in the editor to the preview,
 * and the preview's failures and address changes to a message box and the button. toggle() reads
 * the action's checked state, then either stops the preview or starts it and asks the desktop to
 * open its address. setAction() must have been called before toggle(), which dereferences the
 * action.
 */
#include "app/livepreviewcommand.h"

#include "editor/editorwindow.h"
#include "editor/exacttextedit.h"
#include "preview/livepreview.h"
#include "workspace/documentfiles.h"

#include <QAction>
#include <QStatusBar>
#include <QToolButton>

namespace pagewick {

LivePreviewCommand::LivePreviewCommand(Services services, Workspace& workspace,
                                       DocumentFiles& files, EditorWindow& editor,
                                       QStatusBar& statusBar, QObject* parent)
    : QObject(parent), m_services(services), m_workspace(workspace), m_files(files),
      m_editor(editor), m_statusBar(statusBar)
{
}

void LivePreviewCommand::make()
{
    // Names the preview asks for are looked up through DocumentFiles::resolve, with the lambda
    // capturing this command.
    m_preview = new LivePreview(
        m_workspace, [this](const QString& name) { return m_files.resolve(name); }, this);
    connect(m_editor.editor, &QPlainTextEdit::textChanged, m_preview, &LivePreview::noteEdit);
    connect(m_preview, &LivePreview::failed, this, [this](const QString& why) {
        m_services.messages->show(why, QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
    });
    // The button is a child of the status bar and starts hidden; toggle() shows it only after a
    // successful start.
    m_address = new QToolButton(&m_statusBar);
    m_address->setObjectName(QStringLiteral("livePreviewAddress"));
    m_address->setAutoRaise(true);
    m_address->setToolTip(QStringLiteral("The live preview's address: click to copy it"));
    m_address->setAccessibleName(QStringLiteral("Live preview address"));
    m_statusBar.addPermanentWidget(m_address);
    m_address->hide();
    connect(m_preview, &LivePreview::addressChanged, m_address, &QToolButton::setText);
    connect(m_address, &QToolButton::clicked, this, [this] {
        m_services.clipboard->setText(m_preview->address());
        m_statusBar.showMessage(QStringLiteral("The live preview's address is copied."), 3000);
    });
}

void LivePreviewCommand::toggle()
{
    if (!m_preview)
        make();
    // Qt flips a checkable action's state before triggered runs this, so unchecked here means the
    // user has just turned the preview off.
    if (!m_action->isChecked()) {
        m_preview->stop();
        m_address->hide();
        return;
    }
    // start() gives a reason only on failure. The action is then unchecked again so it matches a
    // preview that is not running; setChecked() does not emit triggered, so this does not re-enter
    // toggle().
    if (const auto why = m_preview->start()) {
        m_action->setChecked(false);
        m_services.messages->show(*why, QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_address->show();
    const QString address = m_preview->address();
    // A browser that cannot be launched does not stop the preview: the server keeps running and
    // the address stays in the status bar.
    if (!m_services.shell->openUrl(address)) {
        m_services.messages->show(
            QStringLiteral("No browser could be started to show the live preview.\r\n"
                           "Open this address in a browser; it stays in the status bar:\r\n%1")
                .arg(address),
            QStringLiteral("Live preview"), MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

} // namespace pagewick
