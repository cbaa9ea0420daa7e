#include "app/desktopprogram.h"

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

    pagewick::DesktopProgram program;
    program.start(arguments.positionalArguments(), pagewick::MainWindow::Splash::Show);
    return app.exec();
}
