#pragma once
// The files of a site as the site tools see them: the folder read once, what stands at a
// path (and whether only its letter case differs from what the page asks for), and the text
// of each file, taken from the editor for the documents open there.

#include "workspace/fileio.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace pagewick {

class SiteRun;

// The text of each open document by its path: it stands in for the file on disk, unsaved
// edits included. The texts are read on other threads, so they must be copies that the
// editor does not share.
using OpenTexts = QHash<QString, QString>;

// The path absolute and clean ("a/./b/../c" is "a/c"), the form every path of a site run
// takes, and the keys of OpenTexts are put in.
QString sitePath(const QString& path);
OpenTexts withSitePaths(const OpenTexts& texts);

// Why folder cannot be searched ("There is no folder ..."), or nothing when it can.
std::optional<QString> notASiteFolder(const QString& folder);

// The text of a file: the open document's when it is open, otherwise the file read with the
// same checks and size limit as Open and decoded as Open decodes it.
struct SiteText {
    std::optional<QString> text;
    QString error; // why the file could not be read, for the user
};
SiteText readSiteText(const QString& path, const OpenTexts& openTexts, const FileAccess& access);

// File name patterns as typed: "*.htm;*.html;*.css", separated by ";", "," or spaces, letter
// case ignored. No pattern takes every file.
class FileNamePatterns {
public:
    explicit FileNamePatterns(const QString& patterns);
    bool matches(const QString& fileName) const;

private:
    QList<QRegularExpression> m_patterns;
};

// A page (.htm, .html) or a style sheet (.css), by its name in any letter case.
bool isPageName(QStringView name);
bool isStyleSheetName(QStringView name);

class SiteFolder {
public:
    enum class Presence { Missing, File, Folder };

    struct Entry {
        Presence presence = Presence::Missing;
        QString path;             // as it stands on disk
        bool caseDiffers = false; // path differs from the one asked for in letter case only
    };

    // Reads folder and every folder below it, except hidden folders and links to folders;
    // stops early once run is cancelled.
    SiteFolder(const QString& folder, const SiteRun& run);

    // The folder's clean absolute path.
    const QString& root() const { return m_root; }
    // Everything below the folder that is not a folder and not hidden (pipes and devices
    // too, which reading refuses), by path relative to the folder, sorted.
    const QStringList& files() const { return m_files; }

    // What stands at a clean absolute path, inside the folder or not. Safe from any thread.
    Entry find(const QString& path) const;

private:
    struct Listing {
        QSet<QString> names;
        QHash<QString, QString> byFoldedName; // case-folded name -> name on disk
    };

    Entry findOutside(const QString& path) const;
    Listing listingOf(const QString& folder) const;

    QString m_root;
    QString m_prefix; // the root with a "/" at its end
    QStringList m_files;
    // Everything read below the root, by absolute path: true for a folder.
    QHash<QString, bool> m_entries;
    QHash<QString, QString> m_byFoldedPath; // case-folded absolute path -> absolute path

    // Folders outside what was read, listed when a link leads there.
    mutable QMutex m_listingsLock;
    mutable QHash<QString, Listing> m_listings;
};

} // namespace pagewick
