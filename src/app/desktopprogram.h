#pragma once
// The program as main() runs it: the real platform, the journal of unsaved work in the user's
// own folder, the settings kept between runs and the main window over them, started, shown
// maximised, with the files named on the command line opened and an earlier run's unsaved
// work offered back; the caret rests from blinking while nobody types. The start-up benchmark
// starts the program through this too.

#include "app/caretrest.h"
#include "app/mainwindow.h"
#include "platform/qt/qtservices.h"
#include "workspace/appsettings.h"
#include "workspace/recoveryjournal.h"

#include <QStringList>

namespace pagewick {

class DesktopProgram {
public:
    // Needs the application object, with its name set (the journal's and the settings'
    // folders are named after it).
    DesktopProgram();

    // Opens files; names refused on the command line (shown as fileArguments() shows them)
    // are reported one by one.
    void start(const QStringList& files, MainWindow::Splash splash,
               const QStringList& refusedNames = {});
    MainWindow& window() { return m_window; }

private:
    QtPlatform m_platform;
    RecoveryJournal m_journal;
    AppSettings m_settings;
    MainWindow m_window;
    CaretRest m_caretRest;
};

} // namespace pagewick
