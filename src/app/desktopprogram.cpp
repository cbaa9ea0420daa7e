#include "app/desktopprogram.h"

namespace pagewick {

DesktopProgram::DesktopProgram()
    : m_journal(RecoveryJournal::defaultFolder()), m_window(m_platform.services())
{
}

void DesktopProgram::start(const QStringList& files, MainWindow::Splash splash)
{
    // Unsaved work is journalled so that a crash or a kill loses only the last seconds of it.
    const bool journalled = m_journal.open();
    m_window.useSettings(m_settings);
    if (journalled)
        m_window.keepJournal(m_journal);
    else
        m_platform.services().messages->show(
            m_journal.errorString() + QStringLiteral("\r\nUnsaved work will not survive a crash."),
            kRecoveryCaption, MsgButtons::Ok, MsgIcon::Exclamation);
    m_window.start(splash);
    m_window.showMaximized();
    m_window.openStartupFiles(files);
    m_window.recoverUnsavedWork();
}

} // namespace pagewick
