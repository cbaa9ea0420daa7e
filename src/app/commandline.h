#pragma once
// The program's command line: --help, --version, --dark and the files to open.

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace pagewick {

// The option that draws the program in dark colours (the Fusion style with a dark palette),
// for desktops whose own dark theme does not reach Qt programs.
inline const QCommandLineOption kDarkOption(QStringLiteral("dark"),
                                            QStringLiteral("Use dark colours."));

// Names the application and its version, and describes the options and arguments.
void describeCommandLine(QCommandLineParser& parser);

// True when the command line asks only for text (--help, --version and their short forms):
// the answer needs no window, so it is given where no display is, too.
bool asksOnlyForText(int argc, const char* const* argv);

// The files named on the command line, from the parser's positional arguments and the raw
// arguments behind them. A name that is not valid UTF-8 cannot be carried through Qt's file
// functions, which would look for another name: it is refused, shown with each byte that is
// not UTF-8 as \xNN, and only the other names are opened.
struct FileArguments {
    QStringList paths;
    QStringList refused;
};
FileArguments fileArguments(const QStringList& positional, int argc, const char* const* argv);

// Why a name refused above was not opened, in the words of the program's other open errors.
QString notUtf8NameMessage(const QString& shownName);

} // namespace pagewick
