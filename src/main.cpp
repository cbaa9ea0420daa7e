#include "app/commandline.h"
#include "app/darkcolours.h"
#include "app/desktopprogram.h"

#include <QApplication>
#include <QCommandLineParser>

#include <malloc.h>

int main(int argc, char** argv)
{
    // Blocks of a megabyte and more (a copy of a large page for the journal, the text of an
    // Undo across a large change) come straight from the system and go back to it when freed.
    // Left to itself, glibc raises this threshold after the first such block is freed, and the
    // next copies of a 10 MB page then stay resident in the heap: 60 MB after a few hundred keys.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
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
    const pagewick::FileArguments files
        = pagewick::fileArguments(arguments.positionalArguments(), argc, argv);
    program.start(files.paths, pagewick::MainWindow::Splash::Show, files.refused);
    return app.exec();
}
