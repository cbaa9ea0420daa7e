// Files from outside the program (the command line, drops) and the recent files list.

#include "app/mainwindow.h"
#include "app/recentfilesmenu.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "gui/mainwindowfixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pagewick;
using fakes::writeBytes;

namespace {

// Lists as one string each, so that a failure shows them readably.
std::string lines(const QStringList& list)
{
    // An empty list gives an empty string.
    return list.join(u'\n').toStdString();
}

// Collects the name of every slot from 1 to slotCount, in slot order, as a single string for
// comparison.
std::string slotNames(MainWindow& window)
{
    QStringList names;
    for (int s = 1; s <= window.workspace().slotCount(); ++s)
        names << window.workspace().slot(s).name;
    return lines(names);
}

// A drag from outside with these files, entered and dropped on widget.
void dropFiles(QWidget* widget, const QStringList& paths)
{
    // The events keep only a pointer to data. This is enough because sendEvent delivers both of
    // them before the function returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    // The names also travel as text, so a drop that inserted the text instead of opening the files
    // would show in the editor.
    data.setText(paths.join(u'\n')); // file managers send the names as text too
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // The drop only matters if the drag was accepted on entry. A failed ASSERT here leaves only
    // this helper; the calling test goes on.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    ASSERT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents(); // the files open once the drop is over
}

QList<QAction*> recentEntries(MainWindow& window)
{
    // The actions come in menu order, which is the order of the recent list, newest first.
    return window.findChild<QMenu*>(commands::kRecentFilesMenu.objectName())->actions();
}

QStringList recentMenuPaths(MainWindow& window)
{
    // The path is read from each action's data rather than its text, because the text carries a
    // number mnemonic and doubled ampersands.
    QStringList paths;
    for (QAction* a : recentEntries(window))
        paths << a->data().toString();
    return paths;
}

} // namespace

// Each case uses a fresh platform and window, so message counts and noname numbering start anew.
TEST(StartupFiles, EachNamedFileOpensIntoItsOwnSlotAndTheFirstOpenedIsSlotOne)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("a.htm"), "<p>a</p>\r\n");
    writeBytes(dir.filePath("b.css"), "b { }\n");
    // Names on a command line are relative to the folder it was typed in.
    struct CurrentFolder {
        // before is captured when the object is built, ahead of the constructor body. The
        // destructor therefore restores the folder that was current at the start.
        const QString before = QDir::currentPath();
        explicit CurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
        ~CurrentFolder() { QDir::setCurrent(before); }
    } current(dir.path());
    const QString a = dir.filePath("a.htm"), b = dir.filePath("b.css");
    const QString missing = dir.filePath("missing.htm");
    struct Case {
        QStringList named;
        QStringList opened;
        int errors;
    } cases[] = {
        {{"a.htm"}, {a}, 0},    {{missing}, {"noname1.htm"}, 1}, {{a, "b.css"}, {a, b}, 0},
        {{missing, b}, {b}, 1}, {{}, {"noname1.htm"}, 0},
    };
    for (const Case& c : cases) {
        fakes::FakePlatform platform(dir.path());
        MainWindow window(platform.services());
        window.start();
        window.openStartupFiles(c.named);
        const QString label = c.named.join(' ');
        EXPECT_EQ(slotNames(window), lines(c.opened)) << qPrintable(label);
        // Asserting the count first means calls[0] is only read when a message exists.
        ASSERT_EQ(platform.messages.calls.size(), c.errors) << qPrintable(label);
        if (c.errors) {
            EXPECT_EQ(platform.messages.calls[0].caption, "Error");
        }
        // The last one opened is shown, unchanged, with a fresh history, as after Open.
        Workspace& ws = window.workspace();
        // The last file opened is the current slot, which is the highest-numbered one.
        EXPECT_EQ(ws.currentNumber(), ws.slotCount()) << qPrintable(label);
        EXPECT_EQ(window.editorWindow()->fileLabel->text(), c.opened.last());
        EXPECT_FALSE(ws.current().changed);
        // A new document is numbered one past the slots listed in opened. After {a, b} it is
        // noname3.htm; after {missing} it is noname2.htm.
        ws.newDocument();
        EXPECT_EQ(ws.current().name, QStringLiteral("noname%1.htm").arg(c.opened.size() + 1));
        // The new document is left unchanged before the window goes out of scope at the end of the
        // iteration.
        ws.current().changed = false;
    }
}

TEST_F(MainWindowFixture, FilesDroppedOnTheWindowOrTheEditorOpenAndDraggedTextIsStillText)
{
    writeBytes(dir.filePath("a.htm"), "a");
    writeBytes(dir.filePath("b.htm"), "b");
    // The fixture already holds noname1.htm. Both files open after it in the order given, and the
    // editor shows b, the last one.
    dropFiles(editor()->viewport(), {dir.filePath("a.htm"), dir.filePath("b.htm")});
    EXPECT_EQ(slotNames(*window),
              lines({"noname1.htm", dir.filePath("a.htm"), dir.filePath("b.htm")}));
    EXPECT_EQ(editor()->wholeText(), "b") << "no file name was typed into the page";

    // a opens again into a new slot, making four slots. gone.htm does not exist and raises one
    // Error message.
    dropFiles(window.get(), {dir.filePath("a.htm"), dir.filePath("gone.htm")});
    EXPECT_EQ(window->workspace().slotCount(), 4);
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");

    // This drag carries text and no URLs, so it must be inserted into the page and open no slot.
    QMimeData text;
    text.setText("dragged");
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->workspace().slotCount(), 4);
    EXPECT_TRUE(editor()->wholeText().contains("dragged"));
}

// Opened (in every way) or saved: the path goes to the top of the list, once; ten at most.
TEST_F(MainWindowFixture, RecentFilesListTheLastTenOpenedOrSavedNewestFirst)
{
    // This makes eleven pages, one more than the list keeps.
    QStringList pages;
    for (int i = 1; i <= 11; ++i) {
        pages << dir.filePath(QStringLiteral("p%1.htm").arg(i));
        writeBytes(pages.last(), "x");
    }
    // The pages arrive by different routes: Open through the fake dialog (p1), the navigator's
    // signal (p2), openFiles (p3), and Save As to the existing p4, which needs a Yes to overwrite.
    platform.files.answers.push_back(pages[0]);
    window->command(commands::kOpen)->trigger();
    emit window->navigatorWindow()->fileChosen(pages[1]);
    window->openFiles({pages[2]});
    platform.files.answers.push_back(pages[3]);
    platform.messages.answers.push_back(MsgResult::Yes); // it exists: overwrite it
    window->command(commands::kSaveAs)->trigger();
    window->workspace().newDocument();
    // The new document is the fifth slot. Saving it records dir/noname5.htm at the top.
    window->command(commands::kSave)->trigger();
    const QString noname = dir.filePath("noname5.htm");
    EXPECT_EQ(lines(window->recentFiles().paths()),
              lines({noname, pages[3], pages[2], pages[1], pages[0]}));

    window->openFiles({pages[1]}); // again: to the top, not twice
    EXPECT_EQ(window->recentFiles().paths().first(), pages[1]);
    EXPECT_EQ(window->recentFiles().paths().count(pages[1]), 1);

    // Opening p5 to p11 puts seven paths above [p2, noname5, p4, p3, p1]. That makes twelve, which
    // are trimmed to ten, so p4 becomes the last.
    window->openFiles(pages.mid(4));
    const QStringList recent = window->recentFiles().paths();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first(), pages[10]);
    EXPECT_EQ(recent.last(), pages[3]) << lines(recent);
    EXPECT_EQ(lines(recentMenuPaths(*window)), lines(recent));
    const QList<QAction*> entries = recentEntries(*window);
    // Entries are numbered with a mnemonic. The first reads "&1 ", and the tenth puts the
    // ampersand before the 0.
    EXPECT_EQ(entries.first()->text(), "&1 " + pages[10]);
    EXPECT_EQ(entries.first()->objectName(), "recentFile1");
    EXPECT_EQ(entries.last()->text(), "1&0 " + pages[3]);
}

TEST_F(MainWindowFixture, ARecentFileThatIsGoneIsTakenOffWithAMessageAndOthersOpen)
{
    // The ampersand in this name must be doubled in the menu text so that it shows instead of
    // becoming a mnemonic.
    const QString kept = dir.filePath("kept.htm"), gone = dir.filePath("gone & lost.htm");
    writeBytes(kept, "kept");
    writeBytes(gone, "gone");
    // gone is opened last, so it heads the list.
    window->openFiles({kept, gone});
    QFile::remove(gone);
    const int before = window->workspace().slotCount();
    EXPECT_EQ(recentEntries(*window).first()->text(), "&1 " + dir.path() + "/gone && lost.htm");

    // Triggering the deleted file shows one "Recent files" message, opens no slot and drops the
    // entry. kept then moves to the top, so the next trigger opens it.
    recentEntries(*window).first()->trigger();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Recent files");
    EXPECT_TRUE(platform.messages.calls[0].text.startsWith(gone));
    EXPECT_EQ(window->workspace().slotCount(), before);
    EXPECT_EQ(lines(window->recentFiles().paths()), lines({kept}));
    recentEntries(*window).first()->trigger();
    EXPECT_EQ(window->workspace().slotCount(), before + 1);
    EXPECT_EQ(editor()->wholeText(), "kept");

    // The entries sit between Save As and Exit, each set apart by a line.
    const QList<QAction*> file
        = window->findChild<QMenu*>(commands::kFileMenu.objectName())->actions();
    const qsizetype at = file.indexOf(
        window->findChild<QMenu*>(commands::kRecentFilesMenu.objectName())->menuAction());
    // at > 1 keeps file[at - 2] inside the list.
    ASSERT_GT(at, 1);
    EXPECT_EQ(file[at - 2], window->command(commands::kSaveAs));
    EXPECT_TRUE(file[at - 1]->isSeparator());
    EXPECT_TRUE(file[at + 1]->isSeparator());
    EXPECT_EQ(file[at + 2], window->command(commands::kExit));
}
