#include "app/commandline.h"
#include "app/darkcolours.h"
#include "app/desktopprogram.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    // --help and --version answer in the terminal, with no display needed.
    if (pagewick::asksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCommandLineParser arguments;
        pagewick::describeCommandLine(arguments);
        arguments.process(app); // prints the answer and ends the program
        return 0;
    }
    QApplication app(argc, argv);
    QCommandLineParser arguments;
    pagewick::describeCommandLine(arguments);
    arguments.process(app);
    if (arguments.isSet(pagewick::kDarkOption))
        pagewick::useDarkColours();

    pagewick::DesktopProgram program;
    program.start(arguments.positionalArguments(), pagewick::MainWindow::Splash::Show);
    return app.exec();
}
