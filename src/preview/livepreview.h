#pragma once
// The live preview of the document shown: its server, the page the browser is on, and what
// the pages are told after a pause in typing. The document shown is served from the editor's
// text, other documents open and changed from theirs, everything else of the folder from
// disk. Follows the document shown when it is another page.

#include "preview/previewserver.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace pagewick {

class Workspace;

class LivePreview : public QObject {
    Q_OBJECT
public:
    // The pause in typing after which the pages are told.
    static constexpr std::chrono::milliseconds kPause{300};
    // The full path a document's name stands for (a default name resolves in the program's
    // folder, where a save would put it).
    using Resolver = std::function<QString(const QString& name)>;

    LivePreview(Workspace& workspace, Resolver resolve, QObject* parent = nullptr);
    ~LivePreview() override;

    // Serves the document shown and its folder tree, on port (0: a free one). The reason for
    // the user when it cannot. The server also stops when the application quits.
    std::optional<QString> start(quint16 port = 0);
    void stop();
    bool running() const { return m_server.listening(); }
    // The address of the page the browser is meant to show; empty when not running.
    QString address() const;
    PreviewServer& server() { return m_server; }

    // The editor's text changed, by an edit or because another document is shown: the pages
    // are told once a pause has passed since the last such change.
    void noteEdit();
    // Tells the pages now what the pause would: another page shown, a style sheet changed
    // ("styles") or anything else ("reload").
    void tellPages();

signals:
    void addressChanged(const QString& address);
    // While running: the document shown cannot be served (its folder cannot be read).
    void failed(const QString& message);

private:
    std::optional<HeldDocument> held(const QString& path) const;
    QString shownPath() const;

    Workspace& m_workspace;
    Resolver m_resolve;
    PreviewServer m_server;
    QTimer m_pause;
    QString m_page;         // the canonical path of the page the browser is on
    QString m_failedFolder; // the folder last reported, so that it is told once
};

// Why folder cannot be served, for the user, or nothing when it can be read.
std::optional<QString> unreadableFolder(const QString& folder);

} // namespace pagewick
