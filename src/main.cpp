#include "app/mainwindow.h"
#include "platform/qt/qtservices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    pagewick::QtPlatform platform;
    pagewick::MainWindow window(platform.services());
    window.start(pagewick::MainWindow::Splash::Show);
    window.showMaximized();
    return app.exec();
}
