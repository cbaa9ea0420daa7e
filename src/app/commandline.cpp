#include "app/commandline.h"

#include "app/programinfo.h"

#include <QCoreApplication>
#include <cstring>

namespace pagewick {

void describeCommandLine(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationName(QLatin1String(kProgramTitle));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    parser.setApplicationDescription(QStringLiteral("An editor for hand-written web pages."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(kDarkOption);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files to open, each into its own document."),
                                 QStringLiteral("[files...]"));
}

bool asksOnlyForText(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false; // only file names follow
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

} // namespace pagewick
