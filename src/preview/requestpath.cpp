/*
 * Maps request paths of the form "/token/relative" to files under a canonical root, and files back
 * to such paths. resolveRequestPath splits the raw path, percent-decodes each segment and refuses
 * any dot segment or hidden separator. It then checks that the canonical target lies inside root;
 * for a file not on disk it checks the canonical folder instead. requestPathFor encodes the
 * reverse way. canonicalDocumentPath and isInsideFolder let unsaved documents be compared with
 * resolved paths in the same canonical form.
 */
#include "requestpath.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pagewick {

namespace {

// A segment is one file or folder name; anything that would make it more, or name a folder
// by a relative step, refuses the request.
bool acceptableSegment(const QByteArray& decoded)
{
    // Checked after decoding, so "%2e%2E" is refused like "..". An empty segment comes from
    // "a//b", a trailing slash, or "/token/" with nothing after it.
    if (decoded.isEmpty() || decoded == "." || decoded == "..")
        return false;
    return !decoded.contains('/') && !decoded.contains('\\') && !decoded.contains('\0');
}

} // namespace

bool isInsideFolder(const QString& path, const QString& root)
{
    if (path == root)
        return true;
    // The added slash keeps "/site2/x" from counting as inside "/site".
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString canonicalDocumentPath(const QString& absolutePath)
{
    const QFileInfo info(absolutePath);
    const QString own = info.canonicalFilePath();
    if (!own.isEmpty())
        return own;
    // An unsaved document in an existing folder still gets a canonical path, built from that
    // folder's canonical form.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(info.fileName());
}

ResolvedRequest resolveRequestPath(const QByteArray& encodedPath, const QString& token,
                                   const QString& root)
{
    // With token "abc" the prefix is "/abc/". An empty token is refused outright, so "//" never
    // serves as a prefix.
    const QByteArray prefix = '/' + token.toLatin1() + '/';
    if (token.isEmpty() || !encodedPath.startsWith(prefix))
        return {RequestVerdict::NotFound, {}};
    // Splitting happens before decoding, so an encoded "%2F" stays within one segment and
    // acceptableSegment then refuses it.
    const QList<QByteArray> segments = encodedPath.mid(prefix.size()).split('/');
    QStringList names;
    for (const QByteArray& segment : segments) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(segment);
        if (!acceptableSegment(decoded))
            return {RequestVerdict::Forbidden, {}};
        names << QString::fromUtf8(decoded);
    }
    const QString lexical = QDir(root).filePath(names.join(QLatin1Char('/')));
    const QFileInfo info(lexical);
    if (info.exists()) {
        // Links are judged by where they lead.
        const QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty() || !isInsideFolder(canonical, root))
            return {RequestVerdict::Forbidden, {}};
        if (info.isDir())
            return {RequestVerdict::Forbidden, {}};
        return {RequestVerdict::File, canonical};
    }
    // A dangling link does not exist but is still a link. It is refused rather than treated as a
    // new file, because where it would lead is unknown.
    if (info.isSymLink()) // a link that leads nowhere
        return {RequestVerdict::Forbidden, {}};
    // The file is absent, so its folder must exist and lie inside root. The name is still a File
    // verdict, for a document held only in memory.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return {RequestVerdict::NotFound, {}};
    if (!isInsideFolder(folder, root))
        return {RequestVerdict::Forbidden, {}};
    return {RequestVerdict::File, QDir(folder).filePath(info.fileName())};
}

QByteArray requestPathFor(const QString& file, const QString& token, const QString& root)
{
    // Each name is encoded on its own, so separators stay literal: file "/r/a b/c.html" with token
    // "t" gives "/t/a%20b/c.html".
    const QString relative = QDir(root).relativeFilePath(file);
    QByteArray path = '/' + token.toLatin1();
    for (const QString& name : relative.split(QLatin1Char('/')))
        path += '/' + QUrl::toPercentEncoding(name);
    return path;
}

} // namespace pagewick
