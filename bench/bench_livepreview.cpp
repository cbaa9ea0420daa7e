// The live preview as a person meets it: from the last key of a burst of typing to the page's
// DOM updated in a real browser (headless chromium, driven through its remote debugging
// protocol). That time holds the pause the preview waits for (300 ms), the reload and the
// page's parsing. The window is the real main window over the scripted platform, whose
// browser only records the address; chromium is started here. Not a test: it prints its
// figures.

#include "benchsupport.h"

#include "app/commandids.h"
#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "fakes/fakeservices.h"
#include "preview/livepreview.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWebSocket>

#include <csignal>
#include <optional>
#include <unistd.h>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

constexpr int kRounds = 20;
constexpr int kWaitMs = 30000; // for anything at all, on a busy machine

template <typename Done> bool runEventsUntil(Done done, int ms = kWaitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// One page of chromium, through its debugging channel.
class Browser {
public:
    bool open(const QString& devtoolsPort)
    {
        QNetworkAccessManager net;
        QNetworkReply* reply = net.get(QNetworkRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(devtoolsPort))));
        if (!runEventsUntil([&] { return reply->isFinished(); }))
            return false;
        QString address;
        for (const QJsonValue& target : QJsonDocument::fromJson(reply->readAll()).array()) {
            if (target[QStringLiteral("type")].toString() == QLatin1String("page")) {
                address = target[QStringLiteral("webSocketDebuggerUrl")].toString();
                break;
            }
        }
        reply->deleteLater();
        if (address.isEmpty())
            return false;
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.contains(QStringLiteral("id")))
                m_replies[message[QStringLiteral("id")].toInt()] = message;
            else if (message[QStringLiteral("method")].toString()
                     == QLatin1String("Page.domContentEventFired"))
                m_domReadyAt = m_clock.nsecsElapsed();
        });
        m_clock.start();
        m_socket.open(QUrl(address));
        return runEventsUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }

    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {})
    {
        const int id = ++m_lastId;
        m_socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}})
                .toJson(QJsonDocument::Compact)));
        if (!runEventsUntil([&] { return m_replies.contains(id); }))
            return std::nullopt;
        return m_replies.take(id);
    }

    bool holds(const QString& expression)
    {
        const auto reply = call(QStringLiteral("Runtime.evaluate"),
                                {{"expression", expression}, {"returnByValue", true}});
        return reply
            && (*reply)[QStringLiteral("result")][QStringLiteral("result")][QStringLiteral("value")]
                   .toBool();
    }

    bool waitUntil(const QString& expression)
    {
        return runEventsUntil([&] { return holds(expression); });
    }

    QElapsedTimer m_clock;
    qint64 m_domReadyAt = -1; // on m_clock, the last DOMContentLoaded of the page

private:
    QWebSocket m_socket;
    int m_lastId = 0;
    QHash<int, QJsonObject> m_replies;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        std::printf("chromium is not installed: nothing to measure\n");
        return 1;
    }
    QTemporaryDir dir;
    fakes::FakePlatform platform(dir.path());
    MainWindow window(platform.services());
    window.start();
    window.resize(1200, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    ExactTextEdit* editor = window.editorWindow()->editor;
    editor->setFocus();
    window.command(commands::kLivePreview)->trigger();
    if (platform.shell.urls.isEmpty()) {
        std::printf("the live preview did not start\n");
        return 1;
    }
    const QString address = platform.shell.urls.first();

    QTemporaryDir profile;
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    // Its temporary files stay in the profile, which goes with this run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), profile.path());
    browser.setProcessEnvironment(env);
    // A session of its own, so that its helpers (renderer, zygote, crash handler) are ended
    // with it before the profile is removed.
    browser.setChildProcessModifier([] { ::setsid(); });
    browser.start(chromium,
                  {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                   QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                   QStringLiteral("--remote-debugging-port=0"),
                   QStringLiteral("--user-data-dir=") + profile.path(),
                   QStringLiteral("about:blank")});
    QFile portFile(profile.filePath(QStringLiteral("DevToolsActivePort")));
    runEventsUntil([&] { return portFile.exists() && portFile.size() > 0; });
    if (!portFile.open(QIODevice::ReadOnly)) {
        std::printf("headless chromium did not open its debugging port\n");
        return 1;
    }
    const QString devtoolsPort = QString::fromLatin1(portFile.readLine().trimmed());
    Browser page;
    const QString channelOpen
        = QStringLiteral("document.querySelector('script[data-pagewick-live=open]') !== null");
    if (!page.open(devtoolsPort) || !page.call(QStringLiteral("Page.enable"))
        || !page.call(QStringLiteral("Page.navigate"), {{"url", address}})
        || !page.waitUntil(channelOpen)) {
        std::printf("chromium did not show the live preview's page\n");
        return 1;
    }

    std::vector<double> latencies;
    int lost = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const QString mark = QStringLiteral("m%1").arg(round);
        editor->moveCursor(QTextCursor::Start);
        page.m_domReadyAt = -1;
        QTest::keyClicks(editor, QStringLiteral("<i>%1</i>").arg(mark));
        const qint64 lastKey = page.m_clock.nsecsElapsed();
        const bool reloaded = runEventsUntil([&] { return page.m_domReadyAt > lastKey; });
        const QString shown = QStringLiteral("[...document.querySelectorAll('i')].some("
                                             "e => e.textContent === '%1')")
                                  .arg(mark);
        if (!reloaded || !page.waitUntil(shown)) {
            ++lost;
            continue;
        }
        latencies.push_back(double(page.m_domReadyAt - lastKey) / 1e6);
        page.waitUntil(channelOpen); // ready for the next round
        QTest::qWait(100);
    }
    // The whole session is asked to end, then waited for: a helper still writing into the
    // profile would keep it from being removed.
    const pid_t session = pid_t(browser.processId());
    ::kill(-session, SIGTERM);
    browser.waitForFinished(5000);
    for (int n = 0; n < 50 && ::kill(-session, 0) == 0; ++n)
        QThread::msleep(100);
    ::kill(-session, SIGKILL);

    const Stats s = summarise(latencies);
    std::printf("== Live preview: last key of a burst to the page's DOM updated in headless "
                "chromium, %d rounds (%d lost)\n",
                s.runs, lost);
    std::printf("   median %.1f ms, best %.1f ms, worst %.1f ms; the pause alone is %lld ms"
                "   [target <= 400 ms]\n",
                s.median, s.best, s.worst, static_cast<long long>(LivePreview::kPause.count()));
    reportRow("live preview, last key to DOM updated", "ms", s, Target::medianAtMost(400));
    for (int s = 1; s <= window.workspace().slotCount(); ++s)
        window.workspace().slot(s).changed = false;
    return lost == kRounds ? 1 : 0;
}
