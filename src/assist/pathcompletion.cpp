/*
 * Lists the entries of one folder that a partly typed address can go on with. listPathEntries
 * decodes the typed text with decoded, splits it at its last slash into a folder part, resolved
 * against the document's folder, and a name prefix. It then reads that folder, keeps names that
 * begin with the prefix ignoring case, sorts folders before files, cuts the list to the limit and
 * writes each name back as an address with asAddress. The cancel flag is checked every 256 entries
 * and once after the read.
 */
#include "assist/pathcompletion.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace pagewick {

namespace {

// What an address as typed stands for as a file path: "%20" a space, "&amp;" an ampersand.
QString decoded(QStringView typed)
{
    QString text = typed.toString();
    // The entity is replaced before percent-decoding, so a typed "%26amp;" comes out as the
    // literal text "&amp;" and not as "&".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// A file name as it can stand in an attribute value of an address.
QString asAddress(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'&') {
            out += QStringLiteral("&amp;");
        } else if (u < 0x20 || u == 0x7F || u == u' ' || u == u'"' || u == u'\'' || u == u'#'
                   || u == u'%' || u == u'?' || u == u'<' || u == u'>' || u == u'\\') {
            // Each such character is written as its UTF-8 bytes in upper-case hex, so a space
            // becomes "%20" and "#" becomes "%23".
            for (const char byte : QString(c).toUtf8())
                out += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QChar(u'0')).toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

struct Found {
    QString name;
    bool folder = false;
};

} // namespace

PathListing listPathEntries(const QString& documentFolder, QStringView typed, int limit,
                            const std::atomic_bool* cancel)
{
    PathListing listing;
    if (documentFolder.isEmpty())
        return listing;
    const QString path = decoded(typed);
    // With no slash, lastIndexOf gives -1, so folderPart is empty and the document's own folder is
    // read. "img/ph" gives the folder "img/" and the prefix "ph".
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folderPart = path.left(slash + 1);
    const QString namePrefix = path.mid(slash + 1);
    listing.folder = QDir::cleanPath(QDir(documentFolder).filePath(folderPart));

    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    if (namePrefix.startsWith(u'.'))
        filters |= QDir::Hidden;
    QDirIterator it(listing.folder, filters);
    std::vector<Found> found;
    int seen = 0;
    while (it.hasNext()) {
        // The mask makes the flag load once every 256 entries; a cancelled listing comes back
        // fully empty, folder included.
        if (cancel && (++seen & 255) == 0 && cancel->load(std::memory_order_relaxed))
            return {};
        it.next();
        const QString name = it.fileName();
        if (!name.startsWith(namePrefix, Qt::CaseInsensitive))
            continue;
        found.push_back({name, it.fileInfo().isDir()});
    }
    if (cancel && cancel->load(std::memory_order_relaxed))
        return {};

    // Names that are equal ignoring case are ordered case-sensitively so the order is fixed: "B"
    // (0x42) sorts before "b" (0x62).
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.folder != b.folder)
            return a.folder;
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.name < b.name;
    });
    if (qsizetype(found.size()) > limit) {
        // A negative limit keeps nothing.
        found.resize(std::size_t(std::max(limit, 0)));
        listing.truncated = true;
    }
    for (const Found& f : found) {
        CompletionEntry entry;
        entry.label = f.folder ? f.name + u'/' : f.name;
        entry.description = f.folder ? QStringLiteral("Folder") : QStringLiteral("File");
        // The label shows the plain name and the insert shows the encoded one, so "my photo" is
        // listed as written but inserted as "my%20photo".
        entry.insert = asAddress(f.name) + (f.folder ? QStringLiteral("/") : QString());
        listing.entries.append(entry);
    }
    return listing;
}

} // namespace pagewick
