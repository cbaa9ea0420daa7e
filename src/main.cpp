#include "app/mainwindow.h"
#include "platform/qt/qtservices.h"
#include "workspace/recoveryjournal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    pagewick::QtPlatform platform;
    // Unsaved work is journalled so that a crash or a kill loses only the last seconds of it.
    pagewick::RecoveryJournal journal(pagewick::RecoveryJournal::defaultFolder());
    const bool journalled = journal.open();
    pagewick::MainWindow window(platform.services());
    if (journalled)
        window.keepJournal(journal);
    else
        platform.services().messages->show(
            journal.errorString() + QStringLiteral("\r\nUnsaved work will not survive a crash."),
            pagewick::kRecoveryCaption, pagewick::MsgButtons::Ok, pagewick::MsgIcon::Exclamation);
    window.start(pagewick::MainWindow::Splash::Show);
    window.showMaximized();
    window.recoverUnsavedWork();
    return app.exec();
}
