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
