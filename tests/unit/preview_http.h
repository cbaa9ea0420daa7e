#pragma once
// Requests to the live preview's server as a browser sends them, with the path exactly as
// written (no client tidies it), and the whole answer read back, running the event loop of
// the thread the server lives on meanwhile.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>

namespace pagewick::previewhttp {

// Runs the event loop until done() holds or ten seconds have passed.
template <typename Done> inline bool runEventsUntil(Done done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

inline bool put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Answer {
    int status = 0;
    QByteArray headers; // lower case
    QByteArray body;
};

inline QByteArray headerValue(const Answer& a, const QByteArray& name)
{
    for (const QByteArray& line : a.headers.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

// Sends request as written (no client tidies the path) and reads the whole answer.
inline Answer exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    runEventsUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
    socket.write(request);
    QByteArray got;
    Answer a;
    qsizetype headerEnd = -1;
    auto complete = [&] {
        got += socket.readAll();
        headerEnd = got.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return socket.state() == QAbstractSocket::UnconnectedState;
        const QByteArray head = got.left(headerEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        if (request.startsWith("HEAD") || at < 0)
            return true;
        const qsizetype length
            = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        return got.size() - headerEnd - 4 >= length;
    };
    runEventsUntil(complete);
    if (headerEnd < 0)
        return a;
    const QByteArray head = got.left(headerEnd);
    a.status = head.mid(9, 3).toInt();
    a.headers = head.mid(head.indexOf("\r\n") + 2).toLower().replace("\r\n", "\n");
    a.body = got.mid(headerEnd + 4);
    return a;
}

inline QByteArray get(quint16 port, const QByteArray& path, const QByteArray& method = "GET",
                      const QByteArray& host = {})
{
    const QByteArray h = host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : host;
    return method + ' ' + path + " HTTP/1.1\r\nHost: " + h + "\r\nContent-Length: 0\r\n\r\n";
}

} // namespace pagewick::previewhttp
