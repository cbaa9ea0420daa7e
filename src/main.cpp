#include "app/quillet1.h"
#include "platform/qt/qtservices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    pagewick::QtPlatform platform;
    pagewick::Quillet1 window(platform.services());
    window.Start();
    window.showMaximized();
    return app.exec();
}
