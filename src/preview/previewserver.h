#pragma once
// The live preview's web server: the files of one folder tree, over HTTP on the loopback
// address, under a random path token, with a channel (a WebSocket on the same port) through
// which the served pages are told to reload.
//
// Only GET and HEAD are answered; what is refused gets a plain 403 or 404. Pages (HTML) get
// the reload script; nothing else is changed. A file the editor holds in memory is served from
// there, in its own encoding, instead of from disk.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QTcpSocket;
class QWebSocket;

namespace pagewick {

// A document served from memory: its bytes as they would be saved, and their charset.
struct HeldDocument {
    QByteArray bytes;
    QByteArray charset; // "utf-8" or "windows-1252"
};

// The document held in memory at a canonical path (see canonicalDocumentPath()), if any.
using HeldDocumentLookup = std::function<std::optional<HeldDocument>(const QString& path)>;

class PreviewServer : public QObject {
    Q_OBJECT
public:
    explicit PreviewServer(QObject* parent = nullptr);
    ~PreviewServer() override;

    // Listens on 127.0.0.1, on port (0: a free one), under a new token. The reason for the user
    // when it cannot. A server already listening is stopped first.
    std::optional<QString> start(quint16 port = 0);
    // Closes the port and every channel.
    void stop();
    bool listening() const;
    quint16 port() const { return m_port; }
    const QString& token() const { return m_token; }

    // The folder tree served: a canonical folder path.
    void setRoot(const QString& root) { m_root = root; }
    const QString& root() const { return m_root; }
    void setHeldDocuments(HeldDocumentLookup lookup) { m_held = std::move(lookup); }

    // The request path and the full address of file (canonical, inside the root).
    QByteArray requestPath(const QString& file) const;
    QString address(const QString& file) const;

    // Sends message to every open channel.
    void tell(const QString& message);
    int channelCount() const { return int(m_channels.size()); }

signals:
    void channelOpened();

private:
    class Http;
    friend class Http;
    void answer(const QHttpServerRequest& request, QTcpSocket* socket);
    void takeChannels();

    std::unique_ptr<Http> m_http;
    quint16 m_port = 0;
    QString m_token;
    QString m_root;
    HeldDocumentLookup m_held;
    std::vector<std::unique_ptr<QWebSocket>> m_channels;
};

} // namespace pagewick
