/*
 * Serves one folder tree over HTTP on the loopback address and keeps WebSocket channels to the
 * pages it served. Each plain request goes to answer(), which checks the method and Host header,
 * then resolves the path under the token and root. It takes the body from the held-document lookup
 * or from disk, sets the content type and charset, and puts the reload script into pages. Upgrade
 * requests end in takeChannels(), which keeps a channel only when its path is the token and its
 * Host is ours; tell() sends text to every kept channel. start() always stops first, so each start
 * brings a new token and port.
 */
#include "previewserver.h"

#include "preview/reloadscript.h"
#include "preview/requestpath.h"
#include "text/textcodec.h"
#include "workspace/fileio.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include <algorithm>

namespace pagewick {

class PreviewServer::Http : public QAbstractHttpServer {
public:
    explicit Http(PreviewServer& owner) : m_owner(owner) { }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        // A request to open a channel is answered by the WebSocket handshake that follows;
        // takeChannels() then keeps or closes the channel.
        if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
            m_owner.answer(request, socket);
        // True marks every request handled, an upgrade included, which gets no answer here.
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        m_owner.answer(request, socket);
    }

public:
    using QAbstractHttpServer::makeResponder;

private:
    PreviewServer& m_owner;
};

namespace {

using Status = QHttpServerResponder::StatusCode;

QString newToken()
{
    // Four words from the system generator, each as eight zero-padded hex digits, make a
    // 32-character token; a word 0x1a2b gives "00001a2b".
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString token;
    for (quint32 w : words)
        token += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return token;
}

void refuse(QHttpServerResponder& responder, Status status)
{
    // Any status other than Forbidden is answered "Not found".
    const QByteArray body = status == Status::Forbidden ? "Forbidden\n" : "Not found\n";
    responder.write(body,
                    {{"Content-Type", "text/plain; charset=utf-8"},
                     {"Cache-Control", "no-store"},
                     {"X-Content-Type-Options", "nosniff"}},
                    status);
}

// The Host a browser sends for this server; anything else (a name that a foreign site made
// point here) is refused.
bool hostIsOurs(const QByteArray& host, quint16 port)
{
    const QByteArray p = QByteArray::number(port);
    return host == "127.0.0.1:" + p || host == "localhost:" + p;
}

bool isPage(const QString& mime)
{
    return mime == QLatin1String("text/html") || mime == QLatin1String("application/xhtml+xml");
}

// Text is told with its charset: as held, or as the editor would read the file.
bool isText(const QMimeType& type)
{
    return type.inherits(QStringLiteral("text/plain"))
        || type.name() == QLatin1String("application/javascript")
        || type.name() == QLatin1String("image/svg+xml")
        || type.name() == QLatin1String("application/xhtml+xml");
}

QByteArray charsetOf(const QByteArray& bytes)
{
    // The charset follows what decodeDocument makes of the bytes, the same reading the editor
    // would give the file.
    return decodeDocument(bytes).format.isUtf8() ? "utf-8" : "windows-1252";
}

} // namespace

PreviewServer::PreviewServer(QObject* parent) : QObject(parent) { }

PreviewServer::~PreviewServer()
{
    stop();
}

std::optional<QString> PreviewServer::start(quint16 port)
{
    stop();
    auto http = std::make_unique<Http>(*this);
    // The listener is a child of the HTTP server and goes with it; when listen fails, both are
    // destroyed here and m_http stays empty, so listening() is false.
    auto* tcp = new QTcpServer(http.get());
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        return QStringLiteral("No port could be opened on 127.0.0.1 for the live preview:\r\n%1")
            .arg(tcp->errorString());
    }
    http->bind(tcp);
    connect(http.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            &PreviewServer::takeChannels);
    // The port actually bound, which differs from the argument when 0 asked for a free one.
    m_port = tcp->serverPort();
    m_token = newToken();
    m_http = std::move(http);
    return std::nullopt;
}

void PreviewServer::stop()
{
    for (auto& channel : m_channels) {
        // Disconnected first so the disconnected handler cannot erase from m_channels while this
        // loop walks it.
        channel->disconnect(this);
        channel->abort();
    }
    m_channels.clear();
    if (m_http) {
        for (QTcpServer* tcp : m_http->servers())
            tcp->close();
        m_http.reset();
    }
    m_port = 0;
    m_token.clear();
}

bool PreviewServer::listening() const
{
    return m_http != nullptr;
}

QByteArray PreviewServer::requestPath(const QString& file) const
{
    return requestPathFor(file, m_token, m_root);
}

QString PreviewServer::address(const QString& file) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port)
        + QString::fromLatin1(requestPath(file));
}

void PreviewServer::tell(const QString& message)
{
    for (auto& channel : m_channels)
        channel->sendTextMessage(message);
}

void PreviewServer::takeChannels()
{
    // Checking m_http each time ends the loop if the server was stopped meanwhile.
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> channel = m_http->nextPendingWebSocketConnection();
        if (!channel)
            continue;
        const QUrl url = channel->requestUrl();
        const bool ours = url.path(QUrl::FullyEncoded) == QLatin1Char('/') + m_token
            && hostIsOurs(url.authority(QUrl::FullyEncoded).toLatin1(), m_port);
        if (!ours) {
            channel->close(QWebSocketProtocol::CloseCodePolicyViolated);
            // Handed to deleteLater so the socket is not destroyed inside the connection handling
            // that produced it.
            channel.release()->deleteLater();
            continue;
        }
        QWebSocket* raw = channel.get();
        // A closed channel goes once its own signal is over.
        connect(raw, &QWebSocket::disconnected, this, [this, raw] {
            auto it = std::find_if(m_channels.begin(), m_channels.end(),
                                   [raw](const auto& c) { return c.get() == raw; });
            // A channel no longer in the list is left alone.
            if (it == m_channels.end())
                return;
            it->release()->deleteLater();
            m_channels.erase(it);
        });
        m_channels.push_back(std::move(channel));
        emit channelOpened();
    }
}

void PreviewServer::answer(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = Http::makeResponder(request, socket);
    const auto method = request.method();
    // Any method but GET and HEAD is refused before the Host or path is looked at.
    if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head)
        return refuse(responder, Status::Forbidden);
    if (!hostIsOurs(request.value("Host"), m_port))
        return refuse(responder, Status::Forbidden);

    // The path stays percent-encoded; resolveRequestPath decodes and checks it against the token
    // and root.
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    const ResolvedRequest resolved = resolveRequestPath(path, m_token, m_root);
    if (resolved.verdict == RequestVerdict::NotFound)
        return refuse(responder, Status::NotFound);
    if (resolved.verdict == RequestVerdict::Forbidden)
        return refuse(responder, Status::Forbidden);

    QByteArray body;
    QByteArray charset;
    // A held document's charset is always added, whatever its type; a file from disk gets one only
    // when its type is text.
    if (auto held = m_held ? m_held(resolved.path) : std::nullopt) {
        body = std::move(held->bytes);
        charset = held->charset;
    } else {
        // A missing file gives 404, any other read failure 403.
        ReadResult read = readWholeFile(resolved.path);
        if (!read.bytes)
            return refuse(responder,
                          read.failure == ReadFailure::Missing ? Status::NotFound
                                                               : Status::Forbidden);
        body = std::move(*read.bytes);
    }

    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(resolved.path, QMimeDatabase::MatchExtension);
    QByteArray contentType = type.name().toLatin1();
    // A held page gives "text/html; charset=utf-8"; a PNG read from disk gets no charset.
    if (isText(type) || !charset.isEmpty()) {
        if (charset.isEmpty())
            charset = charsetOf(body);
        contentType += "; charset=" + charset;
    }
    if (isPage(type.name()))
        body = withReloadScript(body, reloadScript('/' + m_token.toLatin1()));

    // Counted after the script is added, so a HEAD reports the length a GET would send.
    const QByteArray length = QByteArray::number(body.size());
    if (method == QHttpServerRequest::Method::Head) {
        responder.writeStatusLine(Status::Ok);
        responder.writeHeaders({{"Content-Type", contentType},
                                {"Content-Length", length},
                                {"Cache-Control", "no-store"},
                                {"X-Content-Type-Options", "nosniff"}});
        // An empty body ends the response without sending the content.
        responder.writeBody(QByteArray());
        return;
    }
    responder.write(body,
                    {{"Content-Type", contentType},
                     {"Cache-Control", "no-store"},
                     {"X-Content-Type-Options", "nosniff"}});
}

} // namespace pagewick
