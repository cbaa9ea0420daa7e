/*
 * Normalises paths, reads texts for the check (an open document's text before the file on disk)
 * and lists a site folder once. SiteFolder reads the whole tree in its constructor and records
 * every entry, hidden ones too, by exact path and by case-folded path. find answers from those
 * maps. Only for a path it never read does it go to the disk, through findOutside, which walks the
 * path name by name through folder listings cached under a lock.
 */
#include "site/sitefiles.h"

#include "site/siterun.h"
#include "text/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace pagewick {

QString sitePath(const QString& path)
{
    // The path is made absolute, with "." and ".." resolved and doubled slashes removed, so two
    // spellings of one file give one key: "site/./a.htm" and "site/b/../a.htm" give the same path.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

OpenTexts withSitePaths(const OpenTexts& texts)
{
    OpenTexts clean;
    clean.reserve(texts.size());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        clean.insert(sitePath(it.key()), it.value());
    return clean;
}

std::optional<QString> notASiteFolder(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("No folder is chosen.");
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("There is no folder %1.").arg(QDir::toNativeSeparators(folder));
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder));
    // A folder must be readable, and executable for its entries to be reached.
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("The folder %1 cannot be read.")
            .arg(QDir::toNativeSeparators(folder));
    return std::nullopt;
}

SiteText readSiteText(const QString& path, const OpenTexts& openTexts, const FileAccess& access)
{
    // The editor's text wins over the file, so unsaved edits are checked. The path is looked up as
    // it stands, so it must already be in the clean form the keys of openTexts have.
    if (const auto open = openTexts.constFind(path); open != openTexts.cend())
        return {*open, {}};
    ReadResult read = readWholeFile(path, access);
    // On a failed read there is no text, and the error says why. Otherwise decodeDocument turns
    // the bytes into text.
    if (!read.bytes)
        return {std::nullopt, read.error};
    return {decodeDocument(*read.bytes).text, {}};
}

FileNamePatterns::FileNamePatterns(const QString& patterns)
{
    // Patterns are separated by semicolons, commas or spaces, so "*.htm; *.css" gives two. Each is
    // a wildcard matched against the whole name, with letter case ignored.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    for (const QString& pattern : patterns.split(separators, Qt::SkipEmptyParts))
        m_patterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
}

bool FileNamePatterns::matches(const QString& fileName) const
{
    // A list with no patterns at all (from an empty or blank string) matches every name.
    if (m_patterns.isEmpty())
        return true;
    for (const QRegularExpression& pattern : m_patterns)
        if (pattern.match(fileName).hasMatch())
            return true;
    return false;
}

bool isPageName(QStringView name)
{
    return name.endsWith(u".htm", Qt::CaseInsensitive)
        || name.endsWith(u".html", Qt::CaseInsensitive);
}

bool isStyleSheetName(QStringView name)
{
    return name.endsWith(u".css", Qt::CaseInsensitive);
}

namespace {

QString joined(const QString& folder, const QString& name)
{
    // Avoids a doubled slash when the folder is the top of the disk, "/".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Hidden and system entries are listed too, so a link into ".git" or to a hidden file is found;
// "." and ".." are left out.
constexpr QDir::Filters kEverything
    = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

SiteFolder::SiteFolder(const QString& folder, const SiteRun& run)
    : m_root(sitePath(folder)), m_prefix(joined(m_root, QString()))
{
    // A stack of folders, so takeLast reads them depth first. Cancellation is looked at between
    // folders, and a cancelled run leaves a partial list.
    QStringList pending{QString()}; // folders still to read, relative to the root
    while (!pending.isEmpty() && !run.isCancelled()) {
        const QString folderPath = pending.takeLast();
        QDirIterator it(m_prefix + folderPath, kEverything);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString name = info.fileName();
            const QString path = folderPath.isEmpty() ? name : folderPath + u'/' + name;
            const bool isFolder = info.isDir();
            const QString absolute = m_prefix + path;
            // Every entry is recorded, exactly and case-folded, before the hidden test. Hidden
            // entries are left out only of m_files and of the descent, so the files inside a
            // hidden folder are not in the maps.
            m_entries.insert(absolute, isFolder);
            m_byFoldedPath.insert(absolute.toCaseFolded(), absolute);
            if (name.startsWith(u'.'))
                continue;
            // A link to a folder is not followed: it may lead back up and round for ever.
            // Whatever is not a folder is a file here, so that a pipe or a device that bears
            // a page's name is named in the results when reading it is refused.
            if (!isFolder)
                m_files.append(path);
            else if (!info.isSymLink())
                pending.append(path);
        }
    }
    // Sorted so the list does not depend on the order in which the disk returns entries.
    m_files.sort();
}

SiteFolder::Entry SiteFolder::find(const QString& path) const
{
    if (const auto entry = m_entries.constFind(path); entry != m_entries.cend())
        return {*entry ? Presence::Folder : Presence::File, path, false};
    // The root is not one of its own entries, so it is answered here.
    if (path == m_root)
        return {Presence::Folder, path, false};
    // Case-folded lookup is done only for paths inside the folder, which the maps cover. A hit
    // gives the entry's real spelling with the difference flag set: "Images/Logo.png" finds
    // "images/logo.png".
    if (path.startsWith(m_prefix)) {
        const auto other = m_byFoldedPath.constFind(path.toCaseFolded());
        if (other != m_byFoldedPath.cend())
            return {m_entries.value(*other) ? Presence::Folder : Presence::File, *other, true};
    }
    // Not read: outside the folder, inside a hidden folder or a link to a folder, or made
    // since the folder was read.
    return findOutside(path);
}

SiteFolder::Entry SiteFolder::findOutside(const QString& path) const
{
    const QFileInfo info(path);
    if (info.exists())
        return {info.isDir() ? Presence::Folder : Presence::File, path, false};
    // It may be there in other letters: walk the path down from the top, name by name.
    QString actual = QStringLiteral("/");
    bool differs = false;
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        const Listing listing = listingOf(actual);
        if (listing.names.contains(name)) {
            actual = joined(actual, name);
            continue;
        }
        const auto other = listing.byFoldedName.constFind(name.toCaseFolded());
        if (other == listing.byFoldedName.cend())
            return {Presence::Missing, path, false};
        actual = joined(actual, *other);
        differs = true;
    }
    const QFileInfo actualInfo(actual);
    // With no difference in letters, the path is simply absent, since exists() failed above. A
    // spelling that was found but does not exist is a link that leads nowhere.
    if (!differs || !actualInfo.exists()) // a link that leads nowhere
        return {Presence::Missing, path, false};
    return {actualInfo.isDir() ? Presence::Folder : Presence::File, actual, true};
}

SiteFolder::Listing SiteFolder::listingOf(const QString& folder) const
{
    // Listings are cached per folder, and the lock is held while a folder is read, so two callers
    // asking for one folder read it only once. The caller gets the listing as a copy.
    const QMutexLocker lock(&m_listingsLock);
    if (const auto known = m_listings.constFind(folder); known != m_listings.cend())
        return *known;
    Listing listing;
    for (const QString& name : QDir(folder).entryList(kEverything)) {
        listing.names.insert(name);
        listing.byFoldedName.insert(name.toCaseFolded(), name);
    }
    m_listings.insert(folder, listing);
    return listing;
}

} // namespace pagewick
