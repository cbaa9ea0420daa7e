// The navigator on a large folder: does choosing a folder of thousands of pages hold up
// typing in the editor? Drives the real main window on the offscreen platform: clicks the
// folder in the folder tree, and at once sends the editor a key; prints the time from the
// click until that key has been handled, the worst wait of any key typed while the folder
// is read, listed and sorted, and how long the list took to fill. Sizes run from small to
// large so that a cost that grows with the folder shows as a slope. Not a test.

#include "benchsupport.h"
#include "keyprobe.h"

#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "platform/qt/qtservices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

// A folder of count files, of which every pageEvery-th is a page the list shows.
QString makeFolder(const QString& parent, const QString& name, int count, int pageEvery)
{
    const QString folder = parent + "/" + name;
    QDir().mkpath(folder);
    for (int n = 0; n < count; ++n) {
        const char* ending = n % pageEvery == 0 ? ".htm" : ".txt";
        QFile f(QStringLiteral("%1/file%2%3").arg(folder).arg(n, 5, 10, QChar('0')).arg(ending));
        if (f.open(QIODevice::WriteOnly))
            f.write("<p>x</p>\r\n");
    }
    return folder;
}

struct Waits {
    double firstKey = 0; // from the click until the key sent with it was handled
    double worstKey = 0; // the longest any key waited while the folder was read
    double listed = 0;   // from the click until the list held every page
    int keys = 0;
};

// Clicks (or, with open, double-clicks, which also opens it in the tree) folder in the tree.
Waits chooseFolder(MainWindow& window, const QString& folder, int pages, bool open)
{
    NavigatorWindow* nav = window.navigatorWindow();
    QTreeView* tree = nav->folderTree;
    const QModelIndex index = nav->folderModel->index(folder);
    tree->scrollTo(index);
    QApplication::processEvents();
    const QPoint at = tree->visualRect(index).center();
    KeyProbe probe(window.editorWindow()->editor);

    Waits f;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    if (open)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    f.firstKey = probe.send(clock, 0);
    f.worstKey = f.firstKey;
    f.keys = 1;
    // Keep typing, a key every 5 ms, until every page is listed and half a second more (the
    // model sorts and the list lays out after the last names arrive).
    qint64 doneAt = -1;
    const auto listed
        = [nav] { return nav->fileList->model()->rowCount(nav->fileList->rootIndex()); };
    while (doneAt < 0 || clock.nsecsElapsed() - doneAt < 500'000'000) {
        if (doneAt < 0 && listed() == pages) {
            doneAt = clock.nsecsElapsed();
            f.listed = double(doneAt) / 1e6;
        }
        if (clock.nsecsElapsed() > 30'000'000'000) {
            std::printf("   (the list never filled: %d of %d pages)\n", listed(), pages);
            break;
        }
        QTest::qWait(5);
        f.worstKey = std::max(f.worstKey, probe.send(clock, clock.nsecsElapsed()));
        ++f.keys;
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString parent = QFileInfo(dir.path()).canonicalFilePath();

    struct Size {
        int files;
        int pageEvery;
        bool open;
    };
    const Size sizes[] = {{1000, 1, false},
                          {5000, 1, false},
                          {20000, 1, false},
                          {20000, 10, false},
                          {20000, 1, true}};
    constexpr int kRuns = 3;
    std::vector<std::vector<QString>> folders;
    for (const Size& s : sizes) {
        folders.emplace_back();
        for (int run = 0; run < kRuns; ++run)
            folders.back().push_back(makeFolder(
                parent,
                QStringLiteral("f%1-%2-%3-%4").arg(s.files).arg(s.pageEvery).arg(s.open).arg(run),
                s.files, s.pageEvery));
    }

    QtPlatform platform;
    const QString before = QDir::currentPath();
    QDir::setCurrent(parent);
    MainWindow window(platform.services());
    window.start();
    window.resize(1280, 800);
    window.show();
    QDir::setCurrent(before);
    NavigatorWindow* nav = window.navigatorWindow();
    // Wait until the parent's folders are in the tree.
    const int expected = int(std::size(sizes)) * kRuns;
    if (!QTest::qWaitFor(
            [&] { return nav->folderModel->rowCount(nav->folderModel->index(parent)) == expected; },
            10000)) {
        std::puts("the folder tree never listed the test folders");
        return 1;
    }
    QTest::qWait(300);

    std::printf("== Navigator: choosing a folder in the folder tree while typing in the editor\n"
                "   (offscreen platform; a key every 5 ms while the folder is read; %d runs,\n"
                "   median and worst)\n",
                kRuns);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const Size& s = sizes[i];
        const int pages = (s.files + s.pageEvery - 1) / s.pageEvery;
        std::vector<double> first, worst, listed;
        int keys = 0;
        for (const QString& folder : folders[i]) {
            const Waits f = chooseFolder(window, folder, pages, s.open);
            first.push_back(f.firstKey);
            worst.push_back(f.worstKey);
            listed.push_back(f.listed);
            keys += f.keys;
        }
        const Stats f = summarise(first), w = summarise(worst), l = summarise(listed);
        std::printf("   %d files, %d of them pages, the folder %s:\n", s.files, pages,
                    s.open ? "double-clicked (chosen and opened)" : "clicked");
        std::printf("     the key sent with the click answered after  median %6.1f ms, worst %6.1f "
                    "ms\n",
                    f.median, f.worst);
        std::printf("     the longest wait of a key while it loads    median %6.1f ms, worst %6.1f "
                    "ms\n",
                    w.median, w.worst);
        std::printf("     every page listed after                     median %6.1f ms   (%d keys "
                    "typed)\n",
                    l.median, keys);
        if (s.files == 20000 && s.pageEvery == 1 && !s.open) {
            reportRow("navigator: 20,000-file folder chosen, to a key answered", "ms", f);
            reportRow("navigator: longest wait of a key while it lists them", "ms", w);
        }
    }
    // Nothing typed is to be saved.
    for (int s = 1; s <= window.workspace().slotCount(); ++s)
        window.workspace().slot(s).changed = false;
    return 0;
}
