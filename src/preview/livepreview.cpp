/*
 * Keeps a PreviewServer rooted at the folder of the document shown and tells its pages when to
 * refresh. start() resolves the current slot's name, checks that its folder can be opened, starts
 * the server and records the page. noteEdit() restarts a single-shot timer, so tellPages() runs
 * once typing pauses. tellPages() either moves the server to another page (new root, then a "show"
 * message) or sends "styles" or "reload" when the changed file lies inside the served root. The
 * server asks held() for each file it serves, so open documents come from memory instead of disk.
 */
#include "livepreview.h"

#include "preview/requestpath.h"
#include "text/textcodec.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace pagewick {

namespace {

// Only the name's extension decides the type; the contents are never read, so a document never
// saved still gets one.
QString mimeName(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}

bool isPage(const QString& path)
{
    const QString mime = mimeName(path);
    return mime == QLatin1String("text/html") || mime == QLatin1String("application/xhtml+xml");
}

bool isStyleSheet(const QString& path)
{
    return mimeName(path) == QLatin1String("text/css");
}

} // namespace

// Opening the folder and closing it at once is the whole test; the message carries the system's
// reason, read from errno before closedir runs.
std::optional<QString> unreadableFolder(const QString& folder)
{
    const QString caption = QStringLiteral("The live preview cannot read the folder:\r\n%1\r\n%2");
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return caption.arg(QDir::toNativeSeparators(folder),
                           QString::fromLocal8Bit(std::strerror(errno)));
    ::closedir(dir);
    return std::nullopt;
}

LivePreview::LivePreview(Workspace& workspace, Resolver resolve, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_resolve(std::move(resolve))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPause);
    connect(&m_pause, &QTimer::timeout, this, &LivePreview::tellPages);
    // The lookup captures this, which is safe because the server is a member and dies with the
    // preview.
    m_server.setHeldDocuments([this](const QString& path) { return held(path); });
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &LivePreview::stop);
}

LivePreview::~LivePreview() = default;

QString LivePreview::shownPath() const
{
    const DocumentSlot& slot = m_workspace.slot(m_workspace.currentNumber());
    return canonicalDocumentPath(m_resolve(slot.name));
}

std::optional<QString> LivePreview::start(quint16 port)
{
    // The folder is checked before the server starts, so an unreadable folder leaves no server
    // listening.
    const QString shown = m_resolve(m_workspace.slot(m_workspace.currentNumber()).name);
    const QString folder = QFileInfo(shown).absolutePath();
    if (auto why = unreadableFolder(folder))
        return why;
    const QString page = canonicalDocumentPath(shown);
    if (auto error = m_server.start(port))
        return error;
    m_page = page;
    // Cleared so that a later failure in the same folder is reported again.
    m_failedFolder.clear();
    m_server.setRoot(QFileInfo(page).absolutePath());
    emit addressChanged(address());
    return std::nullopt;
}

void LivePreview::stop()
{
    m_pause.stop();
    m_server.stop();
    m_page.clear();
}

QString LivePreview::address() const
{
    return running() ? m_server.address(m_page) : QString();
}

void LivePreview::noteEdit()
{
    // Each call restarts the timer: three edits 100 ms apart tell the pages once, 300 ms after the
    // last.
    if (running())
        m_pause.start();
}

void LivePreview::tellPages()
{
    // Stopped so that a direct call is not repeated when a pending pause ends.
    m_pause.stop();
    if (!running())
        return;
    const QString shown = shownPath();
    if (shown.isEmpty()) {
        // The document's folder is gone.
        const QString name = m_resolve(m_workspace.slot(m_workspace.currentNumber()).name);
        const QString folder = QFileInfo(name).absolutePath();
        if (folder != m_failedFolder) {
            m_failedFolder = folder;
            // When the folder opens again by now, the message emitted is empty.
            emit failed(unreadableFolder(folder).value_or(QString()));
        }
        return;
    }
    // Only a page other than the one on screen moves the browser; a style sheet or picture shown
    // in the editor keeps the current page and falls through.
    if (shown != m_page && isPage(shown)) {
        const QString folder = QFileInfo(shown).absolutePath();
        if (auto why = unreadableFolder(folder)) {
            if (folder != m_failedFolder) {
                m_failedFolder = folder;
                emit failed(*why);
            }
            return;
        }
        m_failedFolder.clear();
        m_page = shown;
        // The root is set before requestPath so the path is built against the new folder.
        m_server.setRoot(folder);
        m_server.tell(QStringLiteral("show ") + QString::fromLatin1(m_server.requestPath(shown)));
        emit addressChanged(address());
        return;
    }
    if (!isInsideFolder(shown, m_server.root()))
        return; // nothing the pages can load
    m_server.tell(isStyleSheet(shown) ? QStringLiteral("styles") : QStringLiteral("reload"));
}

std::optional<HeldDocument> LivePreview::held(const QString& path) const
{
    // Slots count from 1. Only the shown slot and changed ones are served from memory; an
    // unchanged document is read from its file. The first match wins.
    for (int n = 1; n <= m_workspace.slotCount(); ++n) {
        const DocumentSlot& slot = m_workspace.slot(n);
        const bool shown = n == m_workspace.currentNumber();
        if (!slot.inUse || (!shown && !slot.changed))
            continue;
        if (canonicalDocumentPath(m_resolve(slot.name)) != path)
            continue;
        const QString text = shown ? m_workspace.liveText() : slot.text;
        if (auto bytes = encodeDocument(text, slot.format))
            return HeldDocument{*bytes, slot.format.isUtf8() ? "utf-8" : "windows-1252"};
        // A character the file's encoding cannot hold yet (a save would ask): shown as UTF-8.
        return HeldDocument{text.toUtf8(), "utf-8"};
    }
    return std::nullopt;
}

} // namespace pagewick
