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

} // namespace pagewick
