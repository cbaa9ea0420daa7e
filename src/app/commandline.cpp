/*
 * Gives the command line its shape before parsing and checks its results after.
 * describeCommandLine fills the parser. asksOnlyForText scans the raw argv before any parsing, so
 * that a request for help or the version can be answered without a display. Once the parser has
 * run, fileArguments compares its positional list with the raw argv and drops the names that are
 * not UTF-8, and notUtf8NameMessage words the error for each of them.
 */
#include "app/commandline.h"

#include "app/programinfo.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <cstring>

namespace pagewick {

void describeCommandLine(QCommandLineParser& parser)
{
    // The name and version set here are what the parser's version option prints; for example,
    // major 2, minor 5 and revision 1 give "2.5.1".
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
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false; // only file names follow
        // Only an exact match of the whole argument counts, so forms such as "--help=x" or grouped
        // short options are not recognised here.
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

namespace {

bool isUtf8(QByteArrayView bytes)
{
    // Stateless, so each call judges only the bytes it is given and carries no partial sequence
    // over from an earlier call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes); // decodes on conversion
    return !decoder.hasError();
}

// The name with every byte that does not belong to a valid UTF-8 sequence shown as \xNN.
QString shownName(QByteArrayView bytes)
{
    QString shown;
    // Walks the bytes one sequence at a time. When the lead byte is below 0x80 the length is 1,
    // for 110xxxxx it is 2, for 1110xxxx it is 3 and for 11110xxx it is 4; any other lead byte
    // gives 0. For example, C3 A9 gives length 2, decodes and adds "é", while a lone FF gives 0
    // and adds "\xff".
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<quint8>(bytes[i]);
        const qsizetype length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6             ? 2
            : (lead >> 4) == 0xE             ? 3
            : (lead >> 3) == 0x1E            ? 4
                                             : 0;
        // Also catches a truncated tail or a malformed sequence: it falls to the escape branch,
        // and the walk goes on from the very next byte.
        if (length > 0 && i + length <= bytes.size() && isUtf8(bytes.sliced(i, length))) {
            shown += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        } else {
            // Only bytes from 0x80 up reach this branch, because ASCII always decodes, so two
            // lowercase hex digits always suffice.
            shown += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return shown;
}

} // namespace

FileArguments fileArguments(const QStringList& positional, int argc, const char* const* argv)
{
    // Starts with every positional name accepted and nothing refused.
    FileArguments files{positional, {}};
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView raw(argv[i]);
        // Valid-UTF-8 arguments, options included, need no check. An invalid argument that the
        // parser did not take as a file finds no match below and is simply ignored.
        if (isUtf8(raw))
            continue;
        // The parser saw this argument decoded, its odd bytes replaced; if it took it for a
        // file name, that replaced name stands in the list.
        if (files.paths.removeOne(QString::fromLocal8Bit(raw)))
            files.refused.append(shownName(raw));
    }
    return files;
}

QString notUtf8NameMessage(const QString& shownName)
{
    // The \r\n breaks put the shown name on a line of its own.
    return QStringLiteral("The file could not be opened:\r\n%1\r\nIts name is not valid UTF-8. "
                          "Rename the file with UTF-8 characters only and open it again.")
        .arg(shownName);
}

} // namespace pagewick
