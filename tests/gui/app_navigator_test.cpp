#include "app/mainwindow.h"
#include "app/viewcommands.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "itemviewdriving.h"
#include "workspace/newpage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pagewick;
using namespace pagewick::guitest;
using fakes::readBytes;
using fakes::writeBytes;

namespace {

const QByteArray kPageBytes = "<p>caf\xe9</p>\r\nline two\n";

// The main window started in a folder of pages, with the program's folder elsewhere.
struct NavigatorInMainWindow : ::testing::Test {
    QTemporaryDir programDir;
    QTemporaryDir siteDir;
    QString site;
    const QString startFolder = QDir::currentPath();
    fakes::FakePlatform platform{programDir.path()};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        site = QFileInfo(siteDir.path()).canonicalFilePath();
        writeBytes(site + "/page.htm", kPageBytes);
        ASSERT_TRUE(QDir(site).mkdir("sub"));
        writeBytes(site + "/sub/inner.htm", "inner");
        ASSERT_TRUE(QDir::setCurrent(site));
        window = std::make_unique<MainWindow>(platform.services());
        ASSERT_TRUE(readAfter(nav()->fileModel, site, [&] {
            window->start();
            window->show();
        }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        for (int s = 1; s <= window->workspace().slotCount(); ++s)
            window->workspace().slot(s).changed = false;
        window.reset();
        QDir::setCurrent(startFolder);
    }
    NavigatorWindow* nav() const { return window->navigatorWindow(); }
    ExactTextEdit* editor() const { return window->editorWindow()->editor; }
    Workspace& ws() const { return window->workspace(); }
    // The file list's entry for a file of the site.
    QModelIndex listed(const QString& name) const
    {
        return nav()->fileFilter->mapFromSource(nav()->fileModel->index(site + "/" + name));
    }
    QString previewPath() const { return programDir.filePath("TempPreview.htm"); }
};

} // namespace

TEST_F(NavigatorInMainWindow, DoubleClickOpensThePageIntoANewSlotWithAFreshHistory)
{
    QTest::keyClick(editor(), Qt::Key_Right); // the start-up document has a history now
    ASSERT_TRUE(window->toolbarButton(commands::kUndo)->isEnabled());
    const QString path = site + "/page.htm";
    const QString text = QString::fromUtf8("<p>café</p>\r\nline two\n");

    doubleClick(nav()->fileList, listed("page.htm"));
    ASSERT_EQ(ws().slotCount(), 2);
    EXPECT_EQ(ws().currentNumber(), 2);
    EXPECT_EQ(ws().current().name, path);
    EXPECT_EQ(window->editorWindow()->fileLabel->text(), path);
    EXPECT_EQ(editor()->wholeText(), text);
    EXPECT_FALSE(ws().current().changed);
    EXPECT_EQ(ws().history().lastIndex(), 0);
    EXPECT_EQ(ws().historyEntry(0), text);
    EXPECT_FALSE(window->toolbarButton(commands::kUndo)->isEnabled());
    EXPECT_FALSE(window->toolbarButton(commands::kRedo)->isEnabled());
    // Decoded as Open decodes: saved unchanged, the page keeps its bytes.
    window->command(commands::kSave)->trigger();
    EXPECT_EQ(readBytes(path), kPageBytes);

    // The same page again is another slot of the same name.
    doubleClick(nav()->fileList, listed("page.htm"));
    ASSERT_EQ(ws().slotCount(), 3);
    EXPECT_EQ(ws().slot(3).name, path);
    EXPECT_TRUE(ws().slot(2).inUse);
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(NavigatorInMainWindow, APageRemovedBeforeItsDoubleClickIsReportedAndNothingIsAdded)
{
    const QPoint at = placeOf(nav()->fileList, listed("page.htm"));
    // Gone from the disk; the list has not heard of it yet.
    ASSERT_TRUE(QFile::remove(site + "/page.htm"));
    QTest::mouseClick(nav()->fileList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(nav()->fileList->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_TRUE(platform.messages.calls[0].text.contains(site + "/page.htm"));
    EXPECT_EQ(ws().slotCount(), 1);
    EXPECT_EQ(window->editorWindow()->fileLabel->text(), "noname1.htm");
    EXPECT_EQ(editor()->wholeText(), newPageTemplate());
}

TEST_F(NavigatorInMainWindow, TheListsMoveOnlyWithTheUsersChoices)
{
    EXPECT_EQ(nav()->currentFolder(), site); // the process's folder at start-up
    const QModelIndex sub = nav()->folderModel->index(site + "/sub");
    ASSERT_TRUE(readAfter(nav()->fileModel, site + "/sub", [&] {
        QTest::mouseClick(nav()->folderTree->viewport(), Qt::LeftButton, {},
                          placeOf(nav()->folderTree, sub));
    }));
    EXPECT_EQ(nav()->currentFolder(), site + "/sub");

    window->command(commands::kSave)->trigger();
    window->command(commands::kBrowserPreview)->trigger();
    writeBytes(programDir.filePath("other.htm"), "other");
    platform.files.answers.push_back(programDir.filePath("other.htm"));
    window->command(commands::kOpen)->trigger();
    ASSERT_EQ(ws().slotCount(), 2);
    QTest::qWait(50);
    EXPECT_EQ(nav()->currentFolder(), site + "/sub");
    EXPECT_EQ(nav()->folderModel->filePath(nav()->folderTree->currentIndex()), site + "/sub");
    EXPECT_EQ(QDir::currentPath(), site);
}

TEST_F(NavigatorInMainWindow, BrowserPreviewRunsFromF3AndItsToolbarButton)
{
    editor()->setWholeText("<p>one</p>");
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_EQ(platform.shell.files, QStringList{previewPath()});
    EXPECT_EQ(readBytes(previewPath()), "<p>one</p>\r\n");

    editor()->setWholeText("<p>two</p>");
    ws().current().changed = false;
    window->toolbarClick(commands::kBrowserPreview.objectName());
    EXPECT_EQ(platform.shell.files, QStringList(2, previewPath()));
    EXPECT_EQ(readBytes(previewPath()), "<p>two</p>\r\n");
    EXPECT_FALSE(ws().current().changed);
    EXPECT_FALSE(QFile::exists(programDir.filePath("noname1.htm")));
}

TEST_F(NavigatorInMainWindow, ExitAndTheCloseBoxRemoveThePreview)
{
    window->command(commands::kBrowserPreview)->trigger();
    ASSERT_TRUE(QFile::exists(previewPath()));
    ws().current().changed = true;
    platform.messages.answers.push_back(MsgResult::Cancel);
    window->command(commands::kExit)->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(previewPath()));

    // Written again after the cancelled Exit, and gone again when the window closes.
    window->command(commands::kBrowserPreview)->trigger();
    ASSERT_TRUE(QFile::exists(previewPath()));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFile::exists(previewPath()));
}

namespace {

// A site with a file of every kind the navigator can list, and one it never lists.
struct EveryKindOfFile : NavigatorInMainWindow {
    void SetUp() override
    {
        const QString folder = siteDir.path();
        writeBytes(folder + "/style.css", "p { }");
        writeBytes(folder + "/app.js", "go();");
        writeBytes(folder + "/photo.PNG", "\x89PNG");
        writeBytes(folder + "/notes.txt", "plain notes\n");
        writeBytes(folder + "/data.bin", "\x01\x02");
        NavigatorInMainWindow::SetUp();
    }
    // The names the file list shows, in its order.
    QStringList listedNames() const
    {
        QStringList names;
        const QModelIndex root = nav()->fileList->rootIndex();
        for (int row = 0; row < nav()->fileFilter->rowCount(root); ++row)
            names << nav()->fileFilter->index(row, 0, root).data().toString();
        names.sort();
        return names;
    }
    bool lists(const QStringList& names) const
    {
        return QTest::qWaitFor([&] { return listedNames() == names; });
    }
};

} // namespace

// The pages only, as at first; with the option every kind the navigator knows, each with an
// icon of its own; a text file opens in the editor, a picture in the desktop's viewer.
TEST_F(EveryKindOfFile, WithTheOptionTheNavigatorListsEveryKindAndOpensEachWhereItBelongs)
{
    EXPECT_TRUE(lists({"page.htm"})) << listedNames().join(", ").toStdString();
    window->view().setOptionValue(Option::NavigatorListsEveryFile, 1);
    const QStringList every = {"app.js", "notes.txt", "page.htm", "photo.PNG", "style.css"};
    ASSERT_TRUE(lists(every)) << listedNames().join(", ").toStdString();

    QSet<qint64> icons;
    for (const QString& name : every)
        icons.insert(
            nav()->fileModel->fileIcon(nav()->fileModel->index(site + "/" + name)).cacheKey());
    EXPECT_EQ(icons.size(), every.size()); // one icon for each kind

    doubleClick(nav()->fileList, listed("notes.txt"));
    ASSERT_EQ(ws().slotCount(), 2);
    EXPECT_EQ(ws().current().name, site + "/notes.txt");
    EXPECT_EQ(editor()->wholeText(), "plain notes\n");

    doubleClick(nav()->fileList, listed("photo.PNG"));
    EXPECT_EQ(platform.shell.files, QStringList{site + "/photo.PNG"});
    EXPECT_EQ(ws().slotCount(), 2);
    EXPECT_TRUE(platform.messages.calls.isEmpty());
    // A desktop with no viewer says so.
    platform.shell.openFileSucceeds = false;
    doubleClick(nav()->fileList, listed("photo.PNG"));
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_TRUE(platform.messages.calls[0].text.contains(site + "/photo.PNG"));
    EXPECT_EQ(ws().slotCount(), 2);

    window->view().setOptionValue(Option::NavigatorListsEveryFile, 0);
    EXPECT_TRUE(lists({"page.htm"})) << listedNames().join(", ").toStdString();
}
