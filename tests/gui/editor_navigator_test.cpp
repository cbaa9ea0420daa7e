/*
 * Drives a navigator window shown as a sub-window of an MDI area over a temporary site on disk,
 * and checks what its drive list, folder tree and filtered file list show and do. The fixture
 * builds the site and shows the window, then its helpers read the file list through the filter's
 * proxy model, click folders in the tree and wait for a folder to be read. Tests start with
 * showSite, except the static drive-entry checks and the layout test, so the window first shows
 * the site folder. They then act by clicks, by emitted combo signals or by changes on disk, and
 * some wait until the list matches.
 */
#include "editor/navigatorwindow.h"
#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "itemviewdriving.h"
#include "platform/qt/windowgeometry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pagewick;
using namespace pagewick::guitest;

namespace {

struct NavigatorFixture : ::testing::Test {
    QTemporaryDir dir;
    QString site;
    // Declared before the area: the area deletes the sub-window and the navigator with it, and the
    // navigator holds this message box, so it must be destroyed later.
    fakes::FakeMessageBox messages;
    QMdiArea area;
    // Owned by the area once added as a sub-window in SetUp, so the fixture never deletes it.
    NavigatorWindow* nav = new NavigatorWindow(messages);
    QMdiSubWindow* frame = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Canonical, so that paths compared with those the models report agree even if the
        // temporary path goes through a link.
        site = QFileInfo(dir.path()).canonicalFilePath() + "/site";
        ASSERT_TRUE(QDir().mkpath(site + "/sub/deeper"));
        ASSERT_TRUE(QDir().mkpath(site + "/other"));
        // Mixed-case page extensions next to names that must not show (.txt, .css, .htm.bak); only
        // the four .htm/.html files in the site folder are expected in its list.
        for (const char* name : {"index.htm", "About.HTM", "page.html", "Old.HTML", "notes.txt",
                                 "style.css", "page.htm.bak", "sub/inner.htm"})
            fakes::writeBytes(site + "/" + name, "<p>page</p>");
        area.resize(900, 700);
        frame
            = area.addSubWindow(nav, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        frame->setGeometry(0, 0, 260, 640);
        area.show();
        // Clicks and geometries need the area really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }

    // The names the file list shows.
    QStringList listedPages() const
    {
        QStringList names;
        const QAbstractItemModel* shown = nav->fileList->model();
        const QModelIndex folder = nav->fileList->rootIndex();
        for (int row = 0; row < shown->rowCount(folder); ++row)
            names << shown->index(row, 0, folder).data().toString();
        // Case-sensitive sort puts upper case first, so "About.HTM", "Old.HTML", "index.htm",
        // "page.html" is the order the expected lists use.
        names.sort();
        return names;
    }
    // The file list's entry for path.
    QModelIndex listed(const QString& path) const
    {
        // The list shows the filter's proxy rows, so a file model index must be mapped before it
        // can be clicked.
        return nav->fileFilter->mapFromSource(nav->fileModel->index(path));
    }
    // Clicks folder in the tree, opening the folder above it first.
    void clickFolder(const QString& folder)
    {
        const QModelIndex index = nav->folderModel->index(folder);
        ASSERT_TRUE(index.isValid()) << folder.toStdString();
        // The folder's row has a place to click only once its parent is expanded.
        nav->folderTree->expand(index.parent());
        QTest::mouseClick(nav->folderTree->viewport(), Qt::LeftButton, {},
                          placeOf(nav->folderTree, index));
        // A failed ASSERT here returns only from this helper; the calling test goes on.
        ASSERT_EQ(nav->currentFolder(), folder);
    }
    void showSite()
    {
        ASSERT_TRUE(readAfter(nav->fileModel, site, [&] { nav->showFolder(site); }));
    }
};

} // namespace

TEST_F(NavigatorFixture, ShowsTheFolderOpenedDownToItAndItsPagesWhateverTheirCase)
{
    showSite();
    EXPECT_EQ(nav->currentFolder(), site);
    EXPECT_EQ(listedPages(), (QStringList{"About.HTM", "Old.HTML", "index.htm", "page.html"}));

    const QString root = nav->driveList->currentData().toString();
    EXPECT_TRUE(site.startsWith(root)) << root.toStdString();
    const QModelIndex current = nav->folderTree->currentIndex();
    EXPECT_EQ(nav->folderModel->filePath(current), site);
    for (QModelIndex open = current; open.isValid(); open = open.parent()) {
        EXPECT_TRUE(nav->folderTree->isExpanded(open))
            << nav->folderModel->filePath(open).toStdString();
        // Folders above the drive's root need not be open, so the walk up stops there.
        if (nav->folderModel->filePath(open) == root)
            break;
    }
}

TEST_F(NavigatorFixture, ChoosingAFolderListsItsPagesAndADoubleClickNamesThePage)
{
    // Nested so that the test goes on once the folder model has also read the site, and the sub
    // folder then has a row to click.
    ASSERT_TRUE(readAfter(nav->folderModel, site, [&] { showSite(); }));
    ASSERT_TRUE(readAfter(nav->fileModel, site + "/sub", [&] { clickFolder(site + "/sub"); }));
    EXPECT_EQ(listedPages(), QStringList{"inner.htm"});

    QSignalSpy chosen(nav, &NavigatorWindow::fileChosen);
    doubleClick(nav->fileList, listed(site + "/sub/inner.htm"));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), site + "/sub/inner.htm");
    EXPECT_TRUE(messages.calls.isEmpty());
}

// The file model keeps every folder it has listed and the folders above it; none of them
// shows among the pages, however the user moves, and a folder named like a page neither.
TEST_F(NavigatorFixture, TheFileListNeverShowsAFolderWhereverTheUserMoves)
{
    // Folders whose names end like pages, which must still stay out of the file list.
    ASSERT_TRUE(QDir().mkpath(site + "/sub/deeper/folder.htm"));
    ASSERT_TRUE(QDir().mkpath(site + "/archive.html"));
    const QStringList sitePages = {"About.HTM", "Old.HTML", "index.htm", "page.html"};
    showSite();
    struct Step {
        QString folder;
        QStringList pages;
    };
    // Walks down to deeper, back up, then to the temporary folder above the site, which holds only
    // the site folder and so lists no pages.
    const Step steps[] = {
        {site, sitePages},          {site + "/sub", {"inner.htm"}},
        {site + "/sub/deeper", {}}, {site + "/sub", {"inner.htm"}},
        {site, sitePages},          {QFileInfo(site).path(), {}},
        {site, sitePages},
    };
    for (const Step& step : steps) {
        // The first step is the folder already shown, and clicking it would not be needed.
        if (step.folder != nav->currentFolder())
            clickFolder(step.folder);
        // Folders already known show at once; pages come as the folder is read.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listedPages() == step.pages; }))
            << step.folder.toStdString() << ": " << listedPages().join(' ').toStdString();
    }
}

TEST_F(NavigatorFixture, FollowsPagesAddedAndRemovedOnDisk)
{
    showSite();
    fakes::writeBytes(site + "/new.HTM", "<p>page</p>");
    ASSERT_TRUE(QFile::remove(site + "/index.htm"));
    // Polled, since the additions and removals on disk reach the model only some time after the
    // file calls return.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return listedPages() == QStringList{"About.HTM", "Old.HTML", "new.HTM", "page.html"};
    })) << listedPages().join(' ').toStdString();
}

TEST_F(NavigatorFixture, DriveListOffersTheRealFileSystemsAndTheHomeFolder)
{
    const QList<DriveEntry> entries = NavigatorWindow::driveEntries();
    ASSERT_FALSE(entries.isEmpty());
    const auto count = [&](const QString& root) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const DriveEntry& e) { return e.root == root; });
    };
    EXPECT_EQ(count(QDir::cleanPath(QDir::homePath())), 1);
    EXPECT_EQ(count(QDir::rootPath()), 1);
    for (const DriveEntry& e : entries) {
        EXPECT_TRUE(QFileInfo(e.root).isDir()) << e.root.toStdString();
        EXPECT_TRUE(e.label.startsWith(e.root)) << e.label.toStdString();
        // Equality or a prefix with "/", so a root such as "/procx" is not caught by "/proc".
        for (const char* pseudo : {"/proc", "/sys", "/dev", "/run"})
            EXPECT_FALSE(e.root == pseudo || e.root.startsWith(QString(pseudo) + "/"))
                << e.root.toStdString();
    }
    showSite();
    ASSERT_EQ(nav->driveList->count(), entries.size());
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(nav->driveList->itemText(i), entries[i].label);
}

TEST_F(NavigatorFixture, PickingADriveGoesToTheFolderLastShownThere)
{
    showSite();
    const QString siteRoot = nav->driveList->currentData().toString();
    int other = 0;
    // The first entry whose root differs from the site's; with none, there is nothing else to
    // pick.
    while (other < nav->driveList->count() && nav->driveList->itemData(other) == siteRoot)
        ++other;
    if (other == nav->driveList->count())
        GTEST_SKIP() << "this machine offers one place to start from: nothing else to pick";
    const QString otherRoot = nav->driveList->itemData(other).toString();
    // Emitted directly, as a user's pick of that row would.
    emit nav->driveList->activated(other);
    // A drive not visited before opens at its root.
    EXPECT_EQ(nav->currentFolder(), otherRoot);
    EXPECT_EQ(nav->folderModel->filePath(nav->folderTree->currentIndex()), otherRoot);

    // Returning to the site's drive brings back the site, the folder last shown there, not the
    // drive's root.
    ASSERT_TRUE(readAfter(nav->fileModel, site, [&] {
        emit nav->driveList->activated(nav->driveList->findData(siteRoot));
    }));
    EXPECT_EQ(nav->currentFolder(), site);
    EXPECT_EQ(nav->driveList->currentData().toString(), siteRoot);
}

TEST_F(NavigatorFixture, ADriveThatWentAwayIsReportedAndNothingMoves)
{
    showSite();
    const QString siteRoot = nav->driveList->currentData().toString();
    const QString gone = dir.filePath("unplugged");
    // An entry whose folder was never created, so it stands for a drive no longer there.
    nav->driveList->addItem(gone, gone);
    emit nav->driveList->activated(nav->driveList->count() - 1);
    ASSERT_EQ(messages.calls.size(), 1);
    EXPECT_EQ(messages.calls[0].text, "The drive " + gone + " is not ready.");
    EXPECT_EQ(messages.calls[0].caption, "Error");
    // After the error the combo goes back to the drive that was shown.
    EXPECT_EQ(nav->driveList->currentData().toString(), siteRoot);
    EXPECT_EQ(nav->currentFolder(), site);
}

TEST_F(NavigatorFixture, ListsFillTheWindowByTheLayoutRules)
{
    EXPECT_EQ(frame->windowTitle(), " Navigator");
    for (QWidget* list :
         {static_cast<QWidget*>(nav->driveList), static_cast<QWidget*>(nav->folderTree),
          static_cast<QWidget*>(nav->fileList)}) {
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(224, 224, 224));
        EXPECT_EQ(list->palette().color(QPalette::Text), QColor(Qt::black));
    }
    // The gap between the lists is 100 twips in pixels for this window.
    const int gap = twipsToPixels(100, nav);
    for (const QSize outer : {QSize(260, 640), QSize(180, 300), QSize(400, 900)}) {
        frame->resize(outer);
        const int driveHeight = nav->driveList->height();
        EXPECT_EQ(nav->driveList->geometry(), QRect(0, 0, nav->width(), driveHeight));
        // A third of the outer height, caption and frame included.
        EXPECT_EQ(nav->folderTree->geometry(),
                  QRect(0, driveHeight + gap, nav->width(), (outer.height() - driveHeight) / 3));
        const QRect files = nav->fileList->geometry();
        // QRect::bottom is top + height - 1, hence the + 1 before the gap.
        EXPECT_EQ(files.top(), nav->folderTree->geometry().bottom() + 1 + gap);
        EXPECT_EQ(files.width(), nav->width());
        EXPECT_EQ(files.bottom() + 1, nav->height()); // down to the bottom of the inner area
    }
}
