#include "app/mainwindow.h"
#include "platform/qt/qtservices.h"
#include "workspace/appsettings.h"
#include "workspace/recoveryjournal.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("An editor for hand-written web pages."));
    arguments.addHelpOption();
    arguments.addPositionalArgument(QStringLiteral("files"),
                                    QStringLiteral("Files to open, each into its own document."),
                                    QStringLiteral("[files...]"));
    arguments.process(app);

    pagewick::QtPlatform platform;
    // Unsaved work is journalled so that a crash or a kill loses only the last seconds of it.
    pagewick::RecoveryJournal journal(pagewick::RecoveryJournal::defaultFolder());
    const bool journalled = journal.open();
    pagewick::AppSettings settings;
    pagewick::MainWindow window(platform.services());
    window.useSettings(settings);
    if (journalled)
        window.keepJournal(journal);
    else
        platform.services().messages->show(
            journal.errorString() + QStringLiteral("\r\nUnsaved work will not survive a crash."),
            pagewick::kRecoveryCaption, pagewick::MsgButtons::Ok, pagewick::MsgIcon::Exclamation);
    window.start(pagewick::MainWindow::Splash::Show);
    window.showInRememberedPlace();
    window.openStartupFiles(arguments.positionalArguments());
    window.recoverUnsavedWork();
    return app.exec();
}
