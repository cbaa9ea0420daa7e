#include "site/linkcheck.h"

#include "site/linkscan.h"
#include "validator/placetracker.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <memory>

namespace pagewick {

bool isLinkProblem(LinkKind kind)
{
    return kind != LinkKind::Outside;
}

QString linkKindName(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Missing:
        return QStringLiteral("Missing");
    case LinkKind::CaseDiffers:
        return QStringLiteral("Letter case");
    case LinkKind::MissingFragment:
        return QStringLiteral("Missing #fragment");
    case LinkKind::MachinePath:
        return QStringLiteral("Path of this machine");
    case LinkKind::FolderWithoutIndex:
        return QStringLiteral("No index page");
    case LinkKind::Outside:
        return QStringLiteral("Outside");
    case LinkKind::Unreadable:
        return QStringLiteral("Unreadable");
    }
    return {};
}

namespace {

// Targets longer than this (a picture written into the page as data:...) are shown cut.
constexpr qsizetype kShownTargetLength = 300;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// The length of the "scheme:" that starts the target, or 0.
qsizetype schemeLength(const QString& target)
{
    if (target.isEmpty() || !isAsciiLetter(target[0]))
        return 0;
    for (qsizetype i = 1; i < target.size(); ++i) {
        if (target[i] == u':')
            return i + 1;
        if (!isSchemeCharacter(target[i]))
            return 0;
    }
    return 0;
}

QString percentDecoded(const QString& text)
{
    if (!text.contains(u'%'))
        return text;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

// Where a link leads, read from its target as a browser reads it, with the query left out.
struct Destination {
    enum class Kind { Nothing, Outside, MachinePath, ThisPage, LocalFile };
    Kind kind = Kind::Nothing;
    QString path; // LocalFile: clean absolute path
    QString fragment;
};

class LinkChecker {
public:
    LinkChecker(const SiteFolder& site, const OpenTexts& openTexts, const FileAccess& access)
        : m_site(site), m_openTexts(openTexts), m_access(access)
    {
    }

    struct Checked {
        PageLinks page;
        qsizetype links = 0;
    };
    Checked check(const QString& path);

private:
    using Anchors = std::shared_ptr<const QSet<QString>>;

    Destination destinationOf(const QString& target, const QString& pageFolder) const;
    std::optional<LinkFinding> findingFor(const LinkReference& link, const QString& path,
                                          bool isStyleSheet, const Anchors& ownAnchors);
    std::optional<QString> fragmentProblem(const QString& fragment, const Anchors& anchors,
                                           const QString& page);
    bool isFileAsWritten(const QString& path) const;
    Anchors anchorsOf(const QString& page);
    Anchors remember(const QString& page, QSet<QString> anchors);
    QString shown(const QString& path) const;

    const SiteFolder& m_site;
    const OpenTexts& m_openTexts;
    const FileAccess& m_access;
    QMutex m_anchorsLock;
    QHash<QString, Anchors> m_anchors; // of every page read so far; null: unreadable
};

LinkChecker::Checked LinkChecker::check(const QString& path)
{
    Checked checked;
    checked.page.page = path;
    SiteText text = readSiteText(path, m_openTexts, m_access);
    if (!text.text) {
        remember(path, {});
        checked.page.findings.append(
            {LinkKind::Unreadable,
             {},
             0,
             0,
             0,
             0,
             QStringLiteral("The file could not be read: %1").arg(text.error)});
        return checked;
    }
    const bool isStyleSheet = isStyleSheetName(path);
    QList<LinkReference> links;
    Anchors anchors;
    if (isStyleSheet) {
        links = scanStyleSheet(*text.text);
    } else {
        ScannedPage scanned = scanPage(*text.text);
        links = std::move(scanned.links);
        anchors = remember(path, std::move(scanned.anchors));
    }
    checked.links = links.size();
    for (const LinkReference& link : links)
        if (auto finding = findingFor(link, path, isStyleSheet, anchors))
            checked.page.findings.append(std::move(*finding));

    std::stable_sort(
        checked.page.findings.begin(), checked.page.findings.end(),
        [](const LinkFinding& a, const LinkFinding& b) { return a.offset < b.offset; });
    PlaceTracker places(*text.text);
    for (LinkFinding& finding : checked.page.findings) {
        places.moveTo(finding.offset);
        finding.line = places.line();
        finding.column = places.column();
    }
    return checked;
}

Destination LinkChecker::destinationOf(const QString& written, const QString& pageFolder) const
{
    using Kind = Destination::Kind;
    QString target = written.trimmed();
    // Browsers drop tabs and line ends anywhere in a link.
    target.remove(u'\t').remove(u'\n').remove(u'\r');
    if (target.isEmpty())
        return {};
    const auto slash = [](QChar c) { return c == u'/' || c == u'\\'; };
    if (target.size() >= 2 && slash(target[0]) && slash(target[1]))
        return {target.startsWith(u"//") ? Kind::Outside : Kind::MachinePath, {}, {}};
    // A drive: "C:\", "C:/", "C|/".
    if (target.size() >= 2 && isAsciiLetter(target[0]) && (target[1] == u':' || target[1] == u'|')
        && (target.size() == 2 || slash(target[2])))
        return {Kind::MachinePath, {}, {}};
    if (const qsizetype scheme = schemeLength(target)) {
        const bool file = target.first(scheme).compare(u"file:", Qt::CaseInsensitive) == 0;
        return {file ? Kind::MachinePath : Kind::Outside, {}, {}};
    }

    const qsizetype hash = target.indexOf(u'#');
    QString fragment = hash < 0 ? QString() : percentDecoded(target.sliced(hash + 1));
    QString path = hash < 0 ? target : target.first(hash);
    if (const qsizetype query = path.indexOf(u'?'); query >= 0)
        path.truncate(query);
    path = percentDecoded(path.replace(u'\\', u'/'));
    if (path.isEmpty())
        return {hash < 0 ? Kind::Nothing : Kind::ThisPage, {}, std::move(fragment)};
    if (!path.startsWith(u'/'))
        return {Kind::LocalFile, QDir::cleanPath(pageFolder + u'/' + path), std::move(fragment)};

    // "/images/a.png" is the site's own root on a server, but "/home/me/site/a.png" is a
    // folder of this machine: one whose first name stands at the top of this machine's disk
    // and not in the site's folder.
    const QString first = path.section(u'/', 1, 1);
    const QString inSite = QDir::cleanPath(m_site.root() + path);
    if (!first.isEmpty()
        && m_site.find(QDir::cleanPath(m_site.root() + u'/' + first)).presence
            == SiteFolder::Presence::Missing
        && QFileInfo::exists(u'/' + first))
        return {Kind::MachinePath, {}, {}};
    return {Kind::LocalFile, inSite, std::move(fragment)};
}

std::optional<LinkFinding> LinkChecker::findingFor(const LinkReference& link, const QString& path,
                                                   bool isStyleSheet, const Anchors& ownAnchors)
{
    const QString folder = path.first(path.lastIndexOf(u'/'));
    const Destination to
        = destinationOf(link.target, folder.isEmpty() ? QStringLiteral("/") : folder);
    LinkFinding finding;
    finding.target = link.target.size() > kShownTargetLength
        ? link.target.first(kShownTargetLength) + QChar(0x2026)
        : link.target;
    finding.offset = link.offset;
    finding.length = link.length;
    const auto found = [&](LinkKind kind, QString message) {
        finding.kind = kind;
        finding.message = std::move(message);
        return std::optional<LinkFinding>(std::move(finding));
    };

    switch (to.kind) {
    case Destination::Kind::Nothing:
        return std::nullopt;
    case Destination::Kind::Outside:
        return found(LinkKind::Outside, QStringLiteral("An outside link: not checked."));
    case Destination::Kind::MachinePath:
        return found(LinkKind::MachinePath,
                     QStringLiteral("A path on this machine: the link works on no other."));
    case Destination::Kind::ThisPage:
        // In a style sheet, url(#name) means an element of the page that uses the sheet.
        if (isStyleSheet)
            return std::nullopt;
        if (const auto problem = fragmentProblem(to.fragment, ownAnchors, {}))
            return found(LinkKind::MissingFragment, *problem);
        return std::nullopt;
    case Destination::Kind::LocalFile:
        break;
    }

    const SiteFolder::Entry entry = m_site.find(to.path);
    const bool isFolder = entry.presence == SiteFolder::Presence::Folder;
    switch (entry.presence) {
    case SiteFolder::Presence::Missing:
        return found(LinkKind::Missing,
                     QStringLiteral("There is no file or folder %1.").arg(shown(to.path)));
    case SiteFolder::Presence::File:
    case SiteFolder::Presence::Folder:
        break;
    }
    if (entry.caseDiffers)
        return found(LinkKind::CaseDiffers,
                     QStringLiteral("The %1 on disk is %2: letter case differs, and most web "
                                    "servers tell case apart.")
                         .arg(isFolder ? QStringLiteral("folder") : QStringLiteral("file"),
                              shown(entry.path)));
    QString page = to.path;
    if (isFolder) {
        const QString index = to.path + QStringLiteral("/index.html");
        const QString shortIndex = to.path + QStringLiteral("/index.htm");
        if (isFileAsWritten(index))
            page = index;
        else if (isFileAsWritten(shortIndex))
            page = shortIndex;
        else
            return found(LinkKind::FolderWithoutIndex,
                         QStringLiteral("The folder %1 has no index.htm or index.html.")
                             .arg(shown(to.path)));
    }
    if (!isPageName(page))
        return std::nullopt;
    if (const auto problem = fragmentProblem(to.fragment, {}, page))
        return found(LinkKind::MissingFragment, *problem);
    return std::nullopt;
}

// What is wrong with a #fragment: that no element of the page (given by its anchors, or
// read from its path) has it. The empty fragment and "top" are the top of the page.
std::optional<QString> LinkChecker::fragmentProblem(const QString& fragment, const Anchors& known,
                                                    const QString& page)
{
    if (fragment.isEmpty() || fragment.compare(u"top", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const Anchors anchors = page.isEmpty() ? known : anchorsOf(page);
    if (!anchors || anchors->contains(fragment))
        return std::nullopt;
    QString message = page.isEmpty()
        ? QStringLiteral("This page has no element with the id \"%1\".").arg(fragment)
        : QStringLiteral("%1 has no element with the id \"%2\".").arg(shown(page), fragment);
    for (const QString& anchor : *anchors)
        if (anchor.compare(fragment, Qt::CaseInsensitive) == 0)
            return message + QStringLiteral(" It has \"%1\", and letter case counts.").arg(anchor);
    return message;
}

// A file stands at path in exactly these letters.
bool LinkChecker::isFileAsWritten(const QString& path) const
{
    const SiteFolder::Entry entry = m_site.find(path);
    return entry.presence == SiteFolder::Presence::File && !entry.caseDiffers;
}

LinkChecker::Anchors LinkChecker::anchorsOf(const QString& page)
{
    {
        const QMutexLocker lock(&m_anchorsLock);
        if (const auto known = m_anchors.constFind(page); known != m_anchors.cend())
            return *known;
    }
    // Not checked yet: read here. Another thread may read it at the same time; both find the
    // same anchors.
    const SiteText text = readSiteText(page, m_openTexts, m_access);
    if (!text.text)
        return remember(page, {});
    return remember(page, scanPage(*text.text).anchors);
}

LinkChecker::Anchors LinkChecker::remember(const QString& page, QSet<QString> anchors)
{
    auto shared = std::make_shared<const QSet<QString>>(std::move(anchors));
    const QMutexLocker lock(&m_anchorsLock);
    m_anchors.insert(page, shared);
    return shared;
}

// A path as the user reads it: relative to the site's folder when it is inside.
QString LinkChecker::shown(const QString& path) const
{
    const QString prefix = m_site.root().endsWith(u'/') ? m_site.root() : m_site.root() + u'/';
    return QDir::toNativeSeparators(path.startsWith(prefix) ? path.sliced(prefix.size()) : path);
}

} // namespace

LinkCheckSummary checkLinks(const LinkCheckRequest& request, SiteRun& run)
{
    LinkCheckSummary summary;
    if (const auto why = notASiteFolder(request.folder)) {
        summary.error = *why;
        return summary;
    }
    run.reportProgress(0, 0);
    const SiteFolder site(request.folder, run);
    QStringList files;
    for (const QString& file : site.files())
        if (isPageName(file) || isStyleSheetName(file))
            files.append(site.root().endsWith(u'/') ? site.root() + file
                                                    : site.root() + u'/' + file);
    const OpenTexts openTexts = withSitePaths(request.openTexts);
    LinkChecker checker(site, openTexts, request.access);

    QMutex foundLock;
    std::atomic<qsizetype> done = 0;
    std::atomic<qsizetype> links = 0;
    std::atomic<qsizetype> problems = 0;
    std::atomic<qsizetype> outside = 0;
    forEachIndex(files.size(), run, [&](qsizetype index, int) {
        LinkChecker::Checked checked = checker.check(files[index]);
        links += checked.links;
        for (const LinkFinding& finding : checked.page.findings)
            ++(isLinkProblem(finding.kind) ? problems : outside);
        if (!checked.page.findings.isEmpty() && request.found) {
            const QMutexLocker lock(&foundLock);
            request.found(std::move(checked.page));
        }
        run.reportProgress(++done, files.size());
    });
    summary.cancelled = run.isCancelled();
    summary.files = done;
    summary.links = links;
    summary.problems = problems;
    summary.outside = outside;
    return summary;
}

} // namespace pagewick
