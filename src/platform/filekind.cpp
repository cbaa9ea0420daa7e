/*
 * Names, in words for the user, the kind of file a stat mode describes, and applies that to a path
 * without opening it.
 */
#include "platform/filekind.h"

#include <QFile>
#include <sys/stat.h>

namespace pagewick {

std::optional<QString> whyNotRegular(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a named pipe, not a regular file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a regular file.");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a regular file.");
    return QStringLiteral("It is not a regular file.");
}

std::optional<QString> notARegularFile(const QString& path)
{
    // stat follows symbolic links, so a link is judged by what it points to.
    struct stat st { };
    // An empty path, or one stat cannot reach, gives nothing here; only an existing entry that is
    // not a regular file gives a reason.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return whyNotRegular(st.st_mode);
}

} // namespace pagewick
