// The Check nesting command in the main window: F7 opens the panel under the editor and leaves
// the document, its changed flag and its history as they were.

#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "fakes/fakeservices.h"
#include "validator/ui/nestingpanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// Each test gets one main window over a fake platform rooted in a temporary folder. Members are
// built in declaration order, so dir must come before platform, which takes dir.path().
struct NestingCommandTest : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(platform.services());
        window->start();
        window->show();
        // The key events below depend on where the focus is, so the test stops here if the window
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The focus starts in the editor, where F7 is pressed and, unless the check moves the
        // focus, released.
        editor()->setFocus();
    }
    void TearDown() override
    {
        // Slots are numbered from 1 to slotCount inclusive; every changed flag is cleared before
        // the window is destroyed.
        for (int s = 1; s <= window->workspace().slotCount(); ++s)
            window->workspace().slot(s).setChanged(false);
        window.reset();
    }
    ExactTextEdit* editor() const { return window->editorWindow()->editor; }

    // F7 as a person presses it: down in the editor, up wherever the focus is then.
    void pressF7()
    {
        QTest::keyPress(editor(), Qt::Key_F7);
        // The release goes to the widget that has the focus after the press. The check moves the
        // focus into the panel's list, so the editor never sees this release.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F7);
    }
};

TEST_F(NestingCommandTest, StandsInTheToolsMenuAfterValidate)
{
    QAction* action = window->command("checkNesting");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Check nesting");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F7));
    auto* tools = window->findChild<QMenu*>("toolsMenu");
    ASSERT_NE(tools, nullptr);
    const QList<QAction*> entries = tools->actions();
    // indexOf gives -1 when the action is missing. Asserting at > 0 proves the action is listed
    // and not first, so entries[at - 1] can be read.
    const qsizetype at = entries.indexOf(action);
    ASSERT_GT(at, 0);
    EXPECT_EQ(entries[at - 1], window->command("validate"));
    EXPECT_EQ(window->command("validate")->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(NestingCommandTest, F7OpensThePanelUnderTheEditorAndLeavesTheDocumentAlone)
{
    // A page opened from disk: unchanged, one snapshot, Undo and Redo disabled.
    const QString page = "<html>\r\n<body>\r\n<div><b>x</div>\r\n</body>\r\n</html>";
    const QString path = dir.filePath("page.htm");
    // The page is written as Latin-1 bytes with CRLF line ends, so it arrives exactly as a file
    // from disk would.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toLatin1());
    file.close();
    // The fake file dialog answers the next Open with this path, so no real dialog is shown.
    platform.files.answers.push_back(path);
    window->command("open")->trigger();
    ASSERT_EQ(editor()->wholeText(), page);
    ASSERT_FALSE(window->workspace().current().changed());
    ASSERT_FALSE(window->toolbarButton("undo")->isEnabled());
    // This is the history's last index before the check; it must be the same afterwards.
    const int snapshots = window->workspace().history().lastIndex();
    editor()->setFocus();
    EXPECT_EQ(window->nestingPanel(), nullptr); // made at the first check

    pressF7();

    NestingPanel* panel = window->nestingPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->editorWindow()->isAncestorOf(panel));
    ASSERT_EQ(panel->findings().size(), 1);
    EXPECT_EQ(findingMessage(panel->findings()[0]),
              "</div> closes <div> opened at 3:1 while <b> opened at 3:6 is still open");
    // The focus now being in the panel is why pressF7's release misses the editor.
    EXPECT_TRUE(panel->findingsList->hasFocus());

    EXPECT_EQ(editor()->wholeText(), page);
    EXPECT_FALSE(window->workspace().current().changed());
    EXPECT_EQ(window->workspace().history().lastIndex(), snapshots);
    EXPECT_FALSE(window->toolbarButton("undo")->isEnabled());
    EXPECT_FALSE(window->toolbarButton("redo")->isEnabled());

    // Had the key come up in the editor, the document would now be marked changed.
    QTest::keyRelease(editor(), Qt::Key_F7);
    // The editor treats a key release as a change, so where the release of F7 lands decides the
    // changed flag.
    EXPECT_TRUE(window->workspace().current().changed());
}

TEST_F(NestingCommandTest, TheCommandChecksAgainAndTheCloseButtonHidesThePanel)
{
    // <b> is never closed inside <p>, which gives exactly one finding.
    editor()->setWholeText("<p><b>x</p>");
    window->command("checkNesting")->trigger();
    NestingPanel* panel = window->nestingPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findings().size(), 1);

    // The close button only hides the panel. The next check reuses the same object and shows it
    // again.
    QTest::mouseClick(panel->closePanelButton, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    editor()->setWholeText("<p><b>x</b></p>");
    window->command("checkNesting")->trigger();
    EXPECT_EQ(window->nestingPanel(), panel);
    EXPECT_TRUE(panel->isVisible());
    // Once the text nests properly, the panel shows a summary instead of findings.
    EXPECT_EQ(panel->summaryLabel->text(), "No nesting problems found.");
}

} // namespace
} // namespace pagewick
