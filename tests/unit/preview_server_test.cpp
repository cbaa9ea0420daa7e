/*
 * Exercises the live preview's HTTP server over a temporary folder tree, sending raw request bytes
 * through previewhttp::exchange while the event loop runs and checking the status, headers and
 * body that come back. ServedTree builds the site to serve next to files that must stay out of
 * reach, starts a PreviewServer on it and keeps the server's token, which every served path begins
 * with. LiveWorkspace reuses that tree but stops the fixture's server and drives a LivePreview
 * over a Workspace and a fake text view, so served pages come from the editor and reload messages
 * arrive over a web socket. The reload-script insertion and request-path encoding are tested on
 * their own.
 */
#include "preview/livepreview.h"
#include "preview/previewserver.h"
#include "preview/reloadscript.h"
#include "preview/requestpath.h"
#include "workspace/workspace.h"

#include "fakes/fakeservices.h"
#include "fakes/textview.h"
#include "unit/preview_http.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

using namespace previewhttp;

// Gives every test in the process one QCoreApplication, since Qt allows only one. The
// function-local static is built on the first call and lives until exit, and argc and argv are
// static too because QCoreApplication keeps references to them.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "unit_preview";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A folder tree to serve and, beside it, what must never be reached from it.
class ServedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(dir.isValid());
        // The canonical path is used so that server paths, which have links followed, compare
        // equal to root even when the temporary folder's own path goes through a link.
        base = QDir(dir.path()).canonicalPath();
        root = base + QStringLiteral("/site");
        ASSERT_TRUE(put(root + "/page.htm", "<html><body><p>disk</p></body></html>"));
        ASSERT_TRUE(put(root + "/style/main.css", "p { color: red }"));
        // Non-ASCII text that the type test later expects to be served with charset utf-8.
        ASSERT_TRUE(put(root + "/notes.txt", "caf\xc3\xa9"));
        ASSERT_TRUE(put(root + "/pictures/dot.png", QByteArray("\x89PNG\r\n\x1a\n", 8)));
        // Lies outside the served root; no refused answer may ever carry its text, which the loop
        // in the refusal test checks for.
        ASSERT_TRUE(put(base + "/secret.txt", "secret"));
        ASSERT_TRUE(put(base + "/sitebackup/page.htm", "backup"));
        // Four links, each with its own expected answer: to a file outside the tree, to the parent
        // folder, to a page inside the tree, and to a file that is never made.
        ASSERT_TRUE(QFile::link(base + "/secret.txt", root + "/out.txt"));
        ASSERT_TRUE(QFile::link(base, root + "/up"));
        ASSERT_TRUE(QFile::link(root + "/page.htm", root + "/inside.htm"));
        ASSERT_TRUE(QFile::link(base + "/gone.txt", root + "/dangling.txt"));
        // start() returns an optional error, so an empty result means the server is listening.
        ASSERT_FALSE(server.start());
        server.setRoot(root);
        // Kept as bytes so it can be joined straight onto request paths.
        token = server.token().toLatin1();
    }

    // Made before every other member, so that what a fixture builds sees the application.
    QCoreApplication& app = application();
    QTemporaryDir dir;
    QString base;
    QString root;
    PreviewServer server;
    QByteArray token;
};

TEST_F(ServedTree, RefusesWhatLeavesTheTreeOrIsNotAFile)
{
    struct Case {
        const char* method;
        QByteArray path; // after the token unless it starts with '!'
        int status;
    };
    // Anything that would leave the tree, whether through literal or percent-encoded dots,
    // slashes, backslashes, a NUL, "./", an empty segment, a link, a folder or a method other than
    // GET, is expected to get 403. A missing file, or a missing or different token, is expected to
    // get 404, the same as a file that is not there.
    const Case cases[] = {
        {"GET", "/page.htm", 200},
        {"GET", "/../secret.txt", 403},
        {"GET", "/style/../../secret.txt", 403},
        {"GET", "/%2e%2e/secret.txt", 403},
        {"GET", "/%2E%2E/secret.txt", 403},
        {"GET", "/.%2e/secret.txt", 403},
        {"GET", "/%2e%2e%2fsecret.txt", 403},
        {"GET", "/style%2f..%2f..%2fsecret.txt", 403},
        {"GET", "/..%5csecret.txt", 403},
        {"GET", "/./page.htm", 403},
        {"GET", "/page.htm%00.txt", 403},
        {"GET", "/out.txt", 403},       // a link that leads out
        {"GET", "/up/secret.txt", 403}, // through a folder link that leads out
        {"GET", "/dangling.txt", 403},  // a link that leads nowhere
        {"GET", "/inside.htm", 200},    // a link that stays inside
        {"GET", "/style/", 403},        // no folder listings
        {"GET", "/style", 403},
        {"GET", "/", 403},
        {"GET", "//page.htm", 403},
        {"GET", "/missing.htm", 404},
        {"GET", "/nofolder/page.htm", 404},
        {"GET", "!/page.htm", 404},                  // no token
        {"GET", "!/0123456789abcdef/page.htm", 404}, // another token
        {"GET", "!/../site/page.htm", 404},
        {"POST", "/page.htm", 403},
        {"PUT", "/page.htm", 403},
        {"DELETE", "/page.htm", 403},
        {"OPTIONS", "/page.htm", 403},
    };
    for (const Case& c : cases) {
        // A path starting with '!' is sent as written, without the '!'; any other path is put
        // after the token, so "/page.htm" becomes "/<token>/page.htm".
        const QByteArray path = c.path.startsWith('!') ? c.path.mid(1) : '/' + token + c.path;
        const Answer a = exchange(server.port(), get(server.port(), path, c.method));
        EXPECT_EQ(a.status, c.status) << c.method << ' ' << c.path.constData();
        // The body of every refusal is checked for the outside file's text.
        if (c.status != 200) {
            EXPECT_FALSE(a.body.contains("secret")) << c.path.constData();
        }
    }
}

TEST_F(ServedTree, RefusesAHostNameThatIsNotTheLoopbackAddress)
{
    const QByteArray path = '/' + token + "/page.htm";
    const QByteArray port = QByteArray::number(server.port());
    struct Case {
        QByteArray host;
        int status;
    };
    // The Host header must name the loopback address or localhost together with the server's port.
    // Any other name, or the address without the port, is expected to get 403.
    for (const Case& c : {Case{"127.0.0.1:" + port, 200}, Case{"localhost:" + port, 200},
                          Case{"attacker.example:" + port, 403}, Case{"127.0.0.1", 403}}) {
        EXPECT_EQ(exchange(server.port(), get(server.port(), path, "GET", c.host)).status, c.status)
            << c.host.constData();
    }
}

TEST_F(ServedTree, ServesFilesWithTheirTypeAndTheScriptInPagesOnly)
{
    struct Case {
        QByteArray path;
        QByteArray contentType;
        bool script;
    };
    // Pages and style sheets are labelled windows-1252, while notes.txt, whose bytes are non-ASCII
    // UTF-8, is labelled utf-8. The picture carries no charset. Every answer must be marked
    // no-store, and only the HTML page may contain the reload script.
    const Case cases[] = {
        {"/page.htm", "text/html; charset=windows-1252", true},
        {"/style/main.css", "text/css; charset=windows-1252", false},
        {"/notes.txt", "text/plain; charset=utf-8", false},
        {"/pictures/dot.png", "image/png", false},
    };
    for (const Case& c : cases) {
        const Answer a = exchange(server.port(), get(server.port(), '/' + token + c.path));
        EXPECT_EQ(a.status, 200) << c.path.constData();
        EXPECT_EQ(headerValue(a, "content-type"), c.contentType) << c.path.constData();
        EXPECT_EQ(headerValue(a, "cache-control"), "no-store") << c.path.constData();
        EXPECT_EQ(a.body.contains("data-pagewick-live"), c.script) << c.path.constData();
    }
    const Answer page = exchange(server.port(), get(server.port(), '/' + token + "/page.htm"));
    // The script, which ends with a newline, must sit right before </body>, with the disk text
    // kept unchanged around it.
    EXPECT_TRUE(page.body.startsWith("<html><body><p>disk</p><script"));
    EXPECT_TRUE(page.body.endsWith("</script>\n</body></html>"));
}

TEST_F(ServedTree, HeadTellsTheLengthOfWhatGetSends)
{
    const QByteArray path = '/' + token + "/page.htm";
    // The content length that HEAD gives must equal the size of the body GET sends, script
    // included. exchange stops reading at the end of the headers for HEAD, so any body would show
    // up as non-empty.
    const Answer got = exchange(server.port(), get(server.port(), path));
    const Answer head = exchange(server.port(), get(server.port(), path, "HEAD"));
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(headerValue(head, "content-length"), QByteArray::number(got.body.size()));
    EXPECT_EQ(headerValue(head, "content-type"), headerValue(got, "content-type"));
}

TEST_F(ServedTree, HeldDocumentsWinOverTheDisk)
{
    const QString page = root + QStringLiteral("/page.htm");
    const QString unsaved = root + QStringLiteral("/noname1.htm");
    // The callback gets the absolute path of the file requested and returns bytes plus an encoding
    // name, or nullopt so the disk is used instead. noname1.htm has no file at all and is still
    // served, and the encoding name becomes the charset.
    server.setHeldDocuments([&](const QString& path) -> std::optional<HeldDocument> {
        if (path == page)
            return HeldDocument{"<p>caf\xe9</p>", "windows-1252"};
        if (path == unsaved)
            return HeldDocument{"<p>new</p>", "utf-8"};
        return std::nullopt;
    });
    const Answer a = exchange(server.port(), get(server.port(), '/' + token + "/page.htm"));
    EXPECT_TRUE(a.body.startsWith("<p>caf\xe9</p><script"));
    EXPECT_EQ(headerValue(a, "content-type"), "text/html; charset=windows-1252");
    const Answer b = exchange(server.port(), get(server.port(), '/' + token + "/noname1.htm"));
    EXPECT_EQ(b.status, 200);
    EXPECT_TRUE(b.body.startsWith("<p>new</p><script"));
    EXPECT_EQ(headerValue(b, "content-type"), "text/html; charset=utf-8");
}

TEST_F(ServedTree, StoppedServerListensNoMore)
{
    const quint16 port = server.port();
    // After stop() the same port must refuse connections. runEventsUntil waits until the socket
    // gives up or ten seconds pass.
    server.stop();
    EXPECT_FALSE(server.listening());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    runEventsUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);
}

TEST(PreviewServer, APortInUseIsToldWithTheReason)
{
    application();
    // Port 0 makes Qt pick a free port, which is then held so that the preview server's start on
    // it has to fail.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    PreviewServer server;
    const auto error = server.start(taken.serverPort());
    ASSERT_TRUE(error);
    // The error text must name the address so the user can tell which listener failed.
    EXPECT_TRUE(error->contains(QStringLiteral("127.0.0.1"))) << error->toStdString();
    EXPECT_FALSE(server.listening());
}

TEST(ReloadScript, GoesBeforeTheLastBodyEndOrAtTheEnd)
{
    struct Case {
        QByteArray page;
        QByteArray expected;
    };
    // The script goes before the last closing body tag, matched without regard to case and also
    // when there is a space before '>'. The escaped "&lt;/body&gt;" does not count. With no
    // closing tag, or an empty page, the script is appended.
    const Case cases[] = {
        {"<body>a</body></html>", "<body>a<S></body></html>"},
        {"<BODY>a</BODY>", "<BODY>a<S></BODY>"},
        {"<p>&lt;/body&gt; </body>x</body >", "<p>&lt;/body&gt; </body>x<S></body >"},
        {"<p>no end", "<p>no end<S>"},
        {"", "<S>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withReloadScript(c.page, "<S>"), c.expected) << c.page.constData();
}

TEST(RequestPath, NamesAFileOfTheTreeEncoded)
{
    // The root prefix "/a" is dropped and the token put in its place, then each segment is
    // percent-encoded: the space becomes %20 and '#' becomes %23.
    EXPECT_EQ(
        requestPathFor(QStringLiteral("/a/b c/d#.htm"), QStringLiteral("t"), QStringLiteral("/a")),
        "/t/b%20c/d%23.htm");
}

// The live preview over a workspace: the editor's text, the documents open, the pause.
class LiveWorkspace : public ServedTree {
protected:
    void SetUp() override
    {
        // The tree is built first, then the fixture's own server is stopped so that only the
        // LivePreview's server listens. Every change in the fake view goes to noteEdit, which
        // starts the pause before pages are told.
        ServedTree::SetUp();
        server.stop();
        workspace.start();
        view.onChanged = [this] { live.noteEdit(); };
    }

    // Documents named by full path; the default names resolve in the site's folder.
    QString resolve(const QString& name) const { return QDir(root).absoluteFilePath(name); }

    fakes::TextView view;
    fakes::FakeMessageBox messages;
    // Members are built in the order they are declared: the view and message box must exist before
    // the Workspace that takes them, and the Workspace before the LivePreview that watches it.
    Workspace workspace{view, messages};
    LivePreview live{workspace, [this](const QString& name) { return resolve(name); }};
};

TEST_F(LiveWorkspace, ServesTheEditorsTextInTheDocumentsEncoding)
{
    struct Case {
        bool utf8;
        QString text;
        QByteArray bytes;
        QByteArray charset;
    };
    // The document's format picks the encoding and charset. When the text has a character that
    // Windows-1252 cannot hold, the page is served as UTF-8 even though the format is
    // windows-1252.
    const Case cases[] = {
        {false, QStringLiteral("<p>caf\u00e9</p>"), "<p>caf\xe9</p>", "windows-1252"},
        {true, QStringLiteral("<p>caf\u00e9</p>"), "<p>caf\xc3\xa9</p>", "utf-8"},
        // Not yet savable in Windows-1252 (a save would ask): shown as UTF-8.
        {false, QStringLiteral("<p>\u0101</p>"), "<p>\xc4\x81</p>", "utf-8"},
    };
    ASSERT_TRUE(workspace.addDocument(root + QStringLiteral("/page.htm"), QStringLiteral("x")));
    ASSERT_FALSE(live.start());
    const quint16 port = live.server().port();
    const QByteArray path = live.server().requestPath(root + QStringLiteral("/page.htm"));
    for (const Case& c : cases) {
        workspace.current().format = c.utf8 ? FileFormat::utf8() : FileFormat::windows1252();
        // Assigned without saving, so the disk copy still says something else and the answer shows
        // that the editor's text won.
        view.text = c.text; // typed, not saved
        const Answer a = exchange(port, get(port, path));
        EXPECT_TRUE(a.body.startsWith(c.bytes + "<script")) << a.body.left(40).toStdString();
        EXPECT_EQ(headerValue(a, "content-type"), "text/html; charset=" + c.charset);
    }
}

TEST_F(LiveWorkspace, OtherDocumentsComeFromMemoryOnlyWhenChanged)
{
    ASSERT_TRUE(workspace.addDocument(root + QStringLiteral("/style/main.css"),
                                      QStringLiteral("p { color: blue }")));
    ASSERT_TRUE(workspace.addDocument(root + QStringLiteral("/page.htm"), QStringLiteral("<p>")));
    ASSERT_FALSE(live.start());
    const quint16 port = live.server().port();
    const QByteArray css = live.server().requestPath(root + QStringLiteral("/style/main.css"));
    // An open document that is not marked changed is read from disk. After slot 2 is marked
    // changed, the same request returns the text held in memory.
    EXPECT_EQ(exchange(port, get(port, css)).body, "p { color: red }"); // unchanged: the disk's
    workspace.setSlotChanged(2, true);
    EXPECT_EQ(exchange(port, get(port, css)).body, "p { color: blue }");
}

TEST_F(LiveWorkspace, ANewDocumentIsServedFromTheFolderASaveWouldUse)
{
    // Slot 1 is the start-up "noname1.htm", resolved in the site's folder.
    view.text = QStringLiteral("<p>unsaved</p>");
    ASSERT_FALSE(live.start());
    // The start-up document noname1.htm has no file, so its folder comes from the resolver given
    // to LivePreview, which is the site folder. Its neighbours, such as the style sheet, are
    // served from there as well.
    EXPECT_EQ(live.server().root(), root);
    const quint16 port = live.server().port();
    EXPECT_TRUE(live.address().endsWith(QStringLiteral("/noname1.htm")));
    const Answer page = exchange(port, get(port, live.server().requestPath(root + "/noname1.htm")));
    EXPECT_TRUE(page.body.startsWith("<p>unsaved</p><script"));
    const Answer css
        = exchange(port, get(port, live.server().requestPath(root + "/style/main.css")));
    EXPECT_EQ(css.status, 200);
}

TEST_F(LiveWorkspace, PagesAreToldAfterThePauseAndFollowTheDocumentShown)
{
    ASSERT_TRUE(put(base + "/other/next.htm", "<p>next</p>"));
    ASSERT_TRUE(workspace.addDocument(root + QStringLiteral("/style/main.css"),
                                      QStringLiteral("p { color: red }")));
    ASSERT_TRUE(workspace.addDocument(root + QStringLiteral("/page.htm"), QStringLiteral("<p>")));
    ASSERT_FALSE(live.start());
    QStringList told;
    QStringList addresses;
    QObject::connect(&live, &LivePreview::addressChanged,
                     [&](const QString& a) { addresses << a; });
    QWebSocket channel;
    QObject::connect(&channel, &QWebSocket::textMessageReceived,
                     [&](const QString& m) { told << m; });
    // The channel path is the token, which the server checks before it counts the channel.
    channel.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/%2")
                          .arg(live.server().port())
                          .arg(live.server().token())));
    // Waits until the server has registered the channel, so that the messages sent after the edits
    // below have somewhere to go.
    ASSERT_TRUE(runEventsUntil([&] { return live.server().channelCount() == 1; }));

    // Typing: nothing until the pause is over, then one reload.
    view.setWholeText(QStringLiteral("<p>a"));
    view.setWholeText(QStringLiteral("<p>ab"));
    // A single event pass cannot outlast the pause, so no message may have arrived yet. The two
    // edits together must then give exactly one "reload".
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.isEmpty());
    ASSERT_TRUE(runEventsUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{QStringLiteral("reload")});

    // The style sheet shown and edited: its rules are loaded again.
    told.clear();
    // Switching the shown document to the style sheet must send "styles" rather than a reload.
    workspace.previousFile();
    ASSERT_TRUE(runEventsUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{QStringLiteral("styles")});

    // A page in another folder: the browser is sent there, and the tree served moves with it.
    told.clear();
    // Adding a page from another folder makes it the shown document. The channel must get "show"
    // with its token path, the served root must move to that folder and the address must follow.
    ASSERT_TRUE(workspace.addDocument(base + QStringLiteral("/other/next.htm"),
                                      QStringLiteral("<p>next</p>")));
    ASSERT_TRUE(runEventsUntil([&] { return !told.isEmpty(); }));
    const QString next = QStringLiteral("/%1/next.htm").arg(live.server().token());
    EXPECT_EQ(told, QStringList{QStringLiteral("show ") + next});
    EXPECT_EQ(live.server().root(), base + QStringLiteral("/other"));
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_TRUE(addresses.last().endsWith(next));
    const quint16 port = live.server().port();
    // The old page now lies outside the new root, so asking for it must give 403.
    EXPECT_EQ(exchange(port, get(port, live.server().requestPath(root + "/page.htm"))).status, 403);
}

TEST_F(LiveWorkspace, AChannelWithoutTheTokenIsClosed)
{
    ASSERT_FALSE(live.start());
    QWebSocket channel;
    bool closed = false;
    QObject::connect(&channel, &QWebSocket::disconnected, [&] { closed = true; });
    // The channel path is not the token, so the server must close the connection without ever
    // counting it.
    channel.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(live.server().port())));
    EXPECT_TRUE(runEventsUntil([&] { return closed; }));
    EXPECT_EQ(live.server().channelCount(), 0);
}

TEST_F(LiveWorkspace, AFolderThatCannotBeReadIsToldAndNothingListens)
{
    // The document's folder does not exist. start() must return an error naming that folder and
    // leave nothing running.
    ASSERT_TRUE(
        workspace.addDocument(base + QStringLiteral("/removed/page.htm"), QStringLiteral("x")));
    const auto error = live.start();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(base + QStringLiteral("/removed"))) << error->toStdString();
    EXPECT_FALSE(live.running());
}

TEST_F(LiveWorkspace, StopsWhenTheApplicationQuits)
{
    ASSERT_FALSE(live.start());
    // Emits aboutToQuit synchronously by name, as the application does on exit, so that the
    // preview's stop on that signal can be checked at once.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_FALSE(live.running());
}

} // namespace
} // namespace pagewick
