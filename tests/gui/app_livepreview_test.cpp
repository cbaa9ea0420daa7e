#include "mainwindowfixture.h"

#include "app/livepreviewcommand.h"
#include "preview/livepreview.h"
#include "unit/preview_http.h"

#include <QAction>
#include <QStatusBar>
#include <QTcpSocket>
#include <QUrl>

namespace pagewick {
namespace {

using namespace previewhttp;

struct LivePreviewFixture : MainWindowFixture {
    QAction* command() const { return window->command(commands::kLivePreview); }
    QToolButton* addressButton() const
    {
        return window->statusBar()->findChild<QToolButton*>(QStringLiteral("livePreviewAddress"));
    }
    // What a browser at address gets.
    Answer fetch(const QString& address) const
    {
        const QUrl url(address);
        return exchange(quint16(url.port()),
                        get(quint16(url.port()), url.path(QUrl::FullyEncoded).toLatin1()));
    }
    bool listeningOn(quint16 port) const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        runEventsUntil([&] {
            return socket.state() == QAbstractSocket::ConnectedState
                || socket.state() == QAbstractSocket::UnconnectedState;
        });
        return socket.state() == QAbstractSocket::ConnectedState;
    }
};

TEST_F(LivePreviewFixture, F8ServesWhatIsTypedToTheBrowserAndF8StopsIt)
{
    QTest::keyClick(editor(), Qt::Key_F8);
    ASSERT_TRUE(command()->isChecked());
    ASSERT_EQ(platform.shell.urls.size(), 1);
    const QString address = platform.shell.urls.first();
    EXPECT_TRUE(address.startsWith(QStringLiteral("http://127.0.0.1:"))) << address.toStdString();
    EXPECT_TRUE(address.endsWith(QStringLiteral("/noname1.htm"))) << address.toStdString();

    // The address in the status bar, copied by a click.
    ASSERT_TRUE(addressButton());
    EXPECT_TRUE(addressButton()->isVisible());
    EXPECT_EQ(addressButton()->text(), address);
    QTest::mouseClick(addressButton(), Qt::LeftButton);
    EXPECT_EQ(platform.clipboard.text(), address);

    // Typed, not saved: the browser gets it.
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("<p>typed</p>"));
    const Answer page = fetch(address);
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("<p>typed</p>"));
    EXPECT_FALSE(editor()->toPlainText().contains(QStringLiteral("data-pagewick-live")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("noname1.htm"))));

    const quint16 port = quint16(QUrl(address).port());
    QTest::keyClick(editor(), Qt::Key_F8);
    EXPECT_FALSE(command()->isChecked());
    EXPECT_FALSE(addressButton()->isVisible());
    EXPECT_FALSE(listeningOn(port));
}

TEST_F(LivePreviewFixture, WithoutABrowserTheAddressIsToldAndTheServerStays)
{
    platform.shell.openUrlSucceeds = false;
    command()->trigger();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    const fakes::MessageCall& call = platform.messages.calls.first();
    EXPECT_EQ(call.caption, QStringLiteral("Live preview"));
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("No browser could be started")));
    EXPECT_TRUE(call.text.endsWith(platform.shell.urls.first()));
    EXPECT_TRUE(command()->isChecked());
    EXPECT_EQ(fetch(platform.shell.urls.first()).status, 200);
}

TEST_F(LivePreviewFixture, AFolderThatCannotBeReadIsToldAndNothingStarts)
{
    ASSERT_TRUE(workspace().addDocument(dir.filePath(QStringLiteral("gone/page.htm")),
                                        QStringLiteral("<p>")));
    command()->trigger();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls.first().caption, QStringLiteral("Error"));
    EXPECT_TRUE(
        platform.messages.calls.first().text.contains(dir.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(command()->isChecked());
    EXPECT_TRUE(platform.shell.urls.isEmpty());
    EXPECT_FALSE(window->livePreview().livePreview()->running());
}

} // namespace
} // namespace pagewick
