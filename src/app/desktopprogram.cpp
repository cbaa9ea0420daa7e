#include "app/desktopprogram.h"

#include "app/commandline.h"

namespace pagewick {

DesktopProgram::DesktopProgram()
    : m_journal(RecoveryJournal::defaultFolder()), m_window(m_platform.services())
{
}

void DesktopProgram::start(const QStringList& files, MainWindow::Splash splash,
                           const QStringList& refusedNames)
{
    // Unsaved work is journalled so that a crash or a kill loses only the last seconds of it.
    // A journal that cannot be kept is reported by the window, which keeps trying.
    m_journal.open();
    m_window.useSettings(m_settings);
    m_window.keepJournal(m_journal);
    m_window.start(splash);
    m_window.showMaximized();
    for (const QString& name : refusedNames)
        m_platform.services().messages->show(notUtf8NameMessage(name), QStringLiteral("Error"),
                                             MsgButtons::Ok, MsgIcon::Critical);
    m_window.openStartupFiles(files);
    m_window.recoverUnsavedWork();
}

} // namespace pagewick
