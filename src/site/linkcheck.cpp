#include "site/linkcheck.h"

#include "site/linkscan.h"
#include "validator/placetracker.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <memory>
#include <vector>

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

bool isTop(const QString& fragment)
{
    return fragment.size() == 3 && fragment.compare(u"top", Qt::CaseInsensitive) == 0;
}

// The clean absolute path of a relative path from folder. Most links take a step or two up
// and name a file, which is done here without the cost of QDir::cleanPath.
QString resolvedPath(const QString& folder, const QString& relative)
{
    QStringView base = folder;
    QStringView rest = relative;
    while (rest.size() > 3 && rest[0] == u'.' && rest[1] == u'.' && rest[2] == u'/') {
        const qsizetype slash = base.lastIndexOf(u'/');
        if (slash <= 0)
            break;
        base = base.first(slash);
        rest = rest.sliced(3);
    }
    // Anything but names between single slashes ("a/./b", "a//b", "a/") takes the long way.
    bool plain = !rest.isEmpty() && rest[0] != u'.' && rest.back() != u'/';
    for (qsizetype i = 0; plain && i + 1 < rest.size(); ++i)
        plain = rest[i] != u'/' || (rest[i + 1] != u'.' && rest[i + 1] != u'/');
    if (!plain)
        return QDir::cleanPath(folder + u'/' + relative);
    QString path;
    path.reserve(base.size() + 1 + rest.size());
    path.append(base).append(u'/').append(rest);
    return path;
}

// Where a link leads, read from its target as a browser reads it, with the query left out.
struct Destination {
    enum class Kind { Nothing, Outside, MachinePath, ThisPage, LocalFile };
    Kind kind = Kind::Nothing;
    QString path; // LocalFile: clean absolute path
    QString fragment;
};

// A #fragment of another page, checked once every page of the site has been read.
struct PendingFragment {
    LinkFinding finding;
    QString page;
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
        QList<PendingFragment> pending; // to check once the pages they name have been read
    };
    Checked check(const QString& path);
    // Adds the pending fragments that the pages they name lack to the findings.
    void finish(Checked& checked);

private:
    using Anchors = std::shared_ptr<const QSet<QString>>;

    Destination destinationOf(const QString& target, const QString& pageFolder) const;
    std::optional<LinkFinding> findingFor(const LinkReference& link, const QString& pageFolder,
                                          bool isStyleSheet, const Anchors& ownAnchors,
                                          QList<PendingFragment>& pending);
    std::optional<QString> fragmentProblem(const QString& fragment, const Anchors& anchors,
                                           const QString& page) const;
    bool isFileAsWritten(const QString& path) const;
    std::optional<Anchors> knownAnchors(const QString& page);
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
        LinkFinding unreadable;
        unreadable.kind = LinkKind::Unreadable;
        unreadable.message = QStringLiteral("The file could not be read: %1").arg(text.error);
        checked.page.findings.append(unreadable);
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
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash > 0 ? path.first(slash) : QStringLiteral("/");
    for (const LinkReference& link : links)
        if (auto finding = findingFor(link, folder, isStyleSheet, anchors, checked.pending))
            checked.page.findings.append(std::move(*finding));

    // Places in the order of the text, so that it is read once.
    std::vector<LinkFinding*> placed;
    for (LinkFinding& finding : checked.page.findings)
        placed.push_back(&finding);
    for (PendingFragment& pending : checked.pending)
        placed.push_back(&pending.finding);
    std::stable_sort(placed.begin(), placed.end(), [](const LinkFinding* a, const LinkFinding* b) {
        return a->offset < b->offset;
    });
    PlaceTracker places(*text.text);
    for (LinkFinding* finding : placed) {
        places.moveTo(finding->offset);
        finding->line = places.line();
        finding->column = places.column();
    }
    return checked;
}

void LinkChecker::finish(Checked& checked)
{
    for (PendingFragment& pending : checked.pending) {
        if (const auto problem
            = fragmentProblem(pending.fragment, anchorsOf(pending.page), pending.page)) {
            pending.finding.message = *problem;
            checked.page.findings.append(std::move(pending.finding));
        }
    }
    checked.pending.clear();
    std::stable_sort(
        checked.page.findings.begin(), checked.page.findings.end(),
        [](const LinkFinding& a, const LinkFinding& b) { return a.offset < b.offset; });
}

Destination LinkChecker::destinationOf(const QString& written, const QString& pageFolder) const
{
    using Kind = Destination::Kind;
    QString target = written;
    if (std::any_of(target.cbegin(), target.cend(), [](QChar c) { return c <= u' '; })) {
        // Browsers drop spaces around a link and tabs and line ends anywhere in it.
        target = target.trimmed();
        target.remove(u'\t').remove(u'\n').remove(u'\r');
    }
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
        const bool file
            = scheme == 5 && target.first(scheme).compare(u"file:", Qt::CaseInsensitive) == 0;
        return {file ? Kind::MachinePath : Kind::Outside, {}, {}};
    }

    const qsizetype hash = target.indexOf(u'#');
    QString fragment = hash < 0 ? QString() : percentDecoded(target.sliced(hash + 1));
    QString path = hash < 0 ? target : target.first(hash);
    if (const qsizetype query = path.indexOf(u'?'); query >= 0)
        path.truncate(query);
    if (path.contains(u'\\'))
        path.replace(u'\\', u'/');
    path = percentDecoded(path);
    if (path.isEmpty())
        return {hash < 0 ? Kind::Nothing : Kind::ThisPage, {}, std::move(fragment)};
    if (!path.startsWith(u'/'))
        return {Kind::LocalFile, resolvedPath(pageFolder, path), std::move(fragment)};

    // "/images/a.png" is the site's own root on a server, but "/home/me/site/a.png" is a
    // folder of this machine: one whose first name stands at the top of this machine's disk
    // and not in the site's folder.
    const QString first = path.section(u'/', 1, 1);
    if (!first.isEmpty()
        && m_site.find(QDir::cleanPath(m_site.root() + u'/' + first)).presence
            == SiteFolder::Presence::Missing
        && QFileInfo::exists(u'/' + first))
        return {Kind::MachinePath, {}, {}};
    return {Kind::LocalFile, QDir::cleanPath(m_site.root() + path), std::move(fragment)};
}

std::optional<LinkFinding> LinkChecker::findingFor(const LinkReference& link,
                                                   const QString& pageFolder, bool isStyleSheet,
                                                   const Anchors& ownAnchors,
                                                   QList<PendingFragment>& pending)
{
    const Destination to = destinationOf(link.target, pageFolder);
    const auto finding = [&](LinkKind kind, QString message) {
        LinkFinding found;
        found.kind = kind;
        found.target = link.target.size() > kShownTargetLength
            ? link.target.first(kShownTargetLength) + QChar(0x2026)
            : link.target;
        found.offset = link.offset;
        found.length = link.length;
        found.message = std::move(message);
        return found;
    };

    switch (to.kind) {
    case Destination::Kind::Nothing:
        return std::nullopt;
    case Destination::Kind::Outside:
        return finding(LinkKind::Outside, QStringLiteral("An outside link: not checked."));
    case Destination::Kind::MachinePath:
        return finding(LinkKind::MachinePath,
                       QStringLiteral("A path on this machine: the link works on no other."));
    case Destination::Kind::ThisPage:
        // In a style sheet, url(#name) means an element of the page that uses the sheet.
        if (isStyleSheet)
            return std::nullopt;
        if (const auto problem = fragmentProblem(to.fragment, ownAnchors, {}))
            return finding(LinkKind::MissingFragment, *problem);
        return std::nullopt;
    case Destination::Kind::LocalFile:
        break;
    }

    const SiteFolder::Entry entry = m_site.find(to.path);
    const bool isFolder = entry.presence == SiteFolder::Presence::Folder;
    if (entry.presence == SiteFolder::Presence::Missing)
        return finding(LinkKind::Missing,
                       QStringLiteral("There is no file or folder %1.").arg(shown(to.path)));
    if (entry.caseDiffers)
        return finding(LinkKind::CaseDiffers,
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
            return finding(LinkKind::FolderWithoutIndex,
                           QStringLiteral("The folder %1 has no index.htm or index.html.")
                               .arg(shown(to.path)));
    }
    if (to.fragment.isEmpty() || isTop(to.fragment) || !isPageName(page))
        return std::nullopt;
    const std::optional<Anchors> known = knownAnchors(page);
    if (!known) {
        // Not read yet: rather than read it twice, check once every page has been read.
        pending.append({finding(LinkKind::MissingFragment, {}), page, to.fragment});
        return std::nullopt;
    }
    if (const auto problem = fragmentProblem(to.fragment, *known, page))
        return finding(LinkKind::MissingFragment, *problem);
    return std::nullopt;
}

// What is wrong with a #fragment of a page (page empty: the page itself) whose anchors are
// given: that no element has it. The empty fragment and "top" are the top of the page.
std::optional<QString> LinkChecker::fragmentProblem(const QString& fragment, const Anchors& anchors,
                                                    const QString& page) const
{
    if (fragment.isEmpty() || isTop(fragment) || !anchors || anchors->contains(fragment))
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

// The anchors of a page read already, if it has been.
std::optional<LinkChecker::Anchors> LinkChecker::knownAnchors(const QString& page)
{
    const QMutexLocker lock(&m_anchorsLock);
    if (const auto known = m_anchors.constFind(page); known != m_anchors.cend())
        return *known;
    return std::nullopt;
}

LinkChecker::Anchors LinkChecker::anchorsOf(const QString& page)
{
    if (auto known = knownAnchors(page))
        return *known;
    // A page the check does not read: outside the folder, or in a hidden folder.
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

    QMutex lock;
    std::atomic<qsizetype> done = 0;
    std::atomic<qsizetype> links = 0;
    QList<LinkChecker::Checked> waiting; // pages with fragments of pages not read yet
    const auto deliver = [&](PageLinks page) {
        for (const LinkFinding& finding : page.findings)
            ++(isLinkProblem(finding.kind) ? summary.problems : summary.outside);
        if (!page.findings.isEmpty() && request.found)
            request.found(std::move(page));
    };
    forEachIndex(files.size(), run, [&](qsizetype index, int) {
        LinkChecker::Checked checked = checker.check(files[index]);
        links += checked.links;
        {
            const QMutexLocker locked(&lock);
            if (checked.pending.isEmpty())
                deliver(std::move(checked.page));
            else
                waiting.append(std::move(checked));
        }
        run.reportProgress(++done, files.size());
    });
    // Every page has been read now, or the run was cancelled: then the fragments that wait
    // are left unchecked rather than read.
    for (LinkChecker::Checked& checked : waiting) {
        if (run.isCancelled())
            checked.pending.clear();
        checker.finish(checked);
        deliver(std::move(checked.page));
    }
    summary.cancelled = run.isCancelled();
    summary.files = done;
    summary.links = links;
    return summary;
}

} // namespace pagewick
