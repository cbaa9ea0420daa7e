/*
 * Checks the tag-nesting panel that sits under an editor window's text. It covers what
 * checkDocument lists for a page with a crossed pair and a stray end tag, and how a double-click
 * or Enter moves the editor's selection to a finding. It also checks that a check never edits the
 * text and that typing does not trigger a new check. Rows are read from the panel's tree model:
 * column 0 holds the line:column place and column 1 the message.
 */
#include "editor/editorwindow.h"
#include "support/qtprinters.h"
#include "validator/ui/nestingpanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// CR LF line ends, so that a selection in the wrong offsets shows.
const QString kFaultyPage = QStringLiteral("<html>\r\n<body>\r\n<p>A <b><i>bold</b></i> word.\r\n"
                                           "</span>\r\n</body>\r\n</html>\r\n");

class NestingPanelTest : public ::testing::Test {
protected:
    // setBottomPanel puts the panel into the editor window's splitter; the first test expects the
    // panel at index 1 there, under the editor.
    void SetUp() override
    {
        window.resize(800, 600);
        panel = new NestingPanel(*window.editor);
        window.setBottomPanel(panel);
        window.show();
        // Waiting for the window to become active matters because the focus checks, such as
        // editor()->hasFocus(), need real input focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    ExactTextEdit* editor() { return window.editor; }
    QTreeView* list() { return panel->findChild<QTreeView*>(QStringLiteral("findingsList")); }
    QLabel* summary() { return panel->findChild<QLabel*>(QStringLiteral("summaryLabel")); }
    QString cell(int row, int column)
    {
        return list()->model()->index(row, column).data().toString();
    }
    void doubleClickRow(int row)
    {
        // A real double-click: a click, then the second press that the system reports as a
        // double-click.
        const QPoint at = list()->visualRect(list()->model()->index(row, 1)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }

    EditorWindow window;
    NestingPanel* panel = nullptr;
};

TEST_F(NestingPanelTest, ListsEachFindingWithItsPlaceUnderTheEditor)
{
    editor()->setWholeText(kFaultyPage);
    panel->checkDocument();

    ASSERT_NE(list(), nullptr);
    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), "3:16");
    EXPECT_EQ(cell(0, 1), "</b> closes <b> opened at 3:6 while <i> opened at 3:9 is still open");
    EXPECT_EQ(cell(1, 0), "4:1");
    EXPECT_EQ(cell(1, 1), "</span> closes nothing");
    EXPECT_EQ(summary()->text(), "2 nesting problems found:");
    // The panel sits in the editor window's splitter, under the edit control.
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("editorSplitter"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->indexOf(editor()), 0);
    EXPECT_EQ(splitter->indexOf(panel), 1);
    EXPECT_GT(panel->height(), 0);
    // The panel's top edge must not lie above the editor's bottom edge.
    EXPECT_GE(panel->geometry().top(), editor()->geometry().bottom());
}

TEST_F(NestingPanelTest, DoubleClickPutsTheCaretOnTheTagAndSelectsIt)
{
    editor()->setWholeText(kFaultyPage);
    editor()->setCaretPosition(0);
    panel->checkDocument();
    list()->setFocus();

    doubleClickRow(1);
    // The offset is counted in the CR LF text itself, and the caret must end just past the seven
    // characters of "</span>".
    const int spanStart = int(kFaultyPage.indexOf("</span>"));
    EXPECT_EQ(editor()->selectedExactText(), "</span>");
    EXPECT_EQ(editor()->selectionStartOffset(), spanStart);
    EXPECT_EQ(editor()->caretPosition(), spanStart + 7);
    // Acting on a finding hands keyboard focus back to the editor.
    EXPECT_TRUE(editor()->hasFocus());

    doubleClickRow(0);
    EXPECT_EQ(editor()->selectedExactText(), "</b>");
    EXPECT_EQ(editor()->selectionStartOffset(), int(kFaultyPage.indexOf("</b>")));
}

TEST_F(NestingPanelTest, EnterGoesToTheFindingWhenTheKeyComesUp)
{
    editor()->setWholeText(kFaultyPage);
    panel->checkDocument();
    list()->setFocus();
    // Key_Down moves from the first finding to the second, the stray </span>.
    QTest::keyClick(list(), Qt::Key_Down);

    QTest::keyPress(list(), Qt::Key_Return);
    EXPECT_TRUE(editor()->selectedExactText().isEmpty()); // nothing yet: the key is still down
    QTest::keyRelease(list(), Qt::Key_Return);
    EXPECT_EQ(editor()->selectedExactText(), "</span>");
    EXPECT_TRUE(editor()->hasFocus());
}

// A <li> ended by the next <li> and a <p> left open are not reported as nesting problems.
TEST_F(NestingPanelTest, ACleanPageShowsTheMessageAndAnEmptyList)
{
    editor()->setWholeText(
        "<html>\n<body>\n<ul><li>one<li>two</ul>\n<p>Clean.\n</body>\n</html>\n");
    panel->checkDocument();
    EXPECT_EQ(summary()->text(), "No nesting problems found.");
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_TRUE(panel->findings().isEmpty());
}

// Two checks in a row leave the text, the document revision and the 3..5 selection as they were,
// and emit no textChanged.
TEST_F(NestingPanelTest, CheckingLeavesTheDocumentAlone)
{
    editor()->setWholeText(kFaultyPage);
    editor()->selectRange(3, 5);
    QSignalSpy changes(editor(), &QPlainTextEdit::textChanged);
    const int revision = editor()->document()->revision();

    panel->checkDocument();
    panel->checkDocument();

    EXPECT_EQ(editor()->wholeText(), kFaultyPage);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(editor()->document()->revision(), revision);
    EXPECT_EQ(editor()->selectionStartOffset(), 3);
    EXPECT_EQ(editor()->selectionEndOffset(), 5);
}

// Turning the stray </span> into <span> keeps the old findings and only marks them as stale; the
// next check leaves only the crossed <b><i> pair and words the summary in the singular.
TEST_F(NestingPanelTest, TypingOnlyNotesThatTheFindingsAreOlderThanTheText)
{
    editor()->setWholeText(kFaultyPage);
    panel->checkDocument();
    const QList<NestingFinding> before = panel->findings();

    editor()->setCaretPosition(int(kFaultyPage.indexOf("</span>")));
    editor()->setSelectedExactText("<span>");
    EXPECT_EQ(panel->findings(), before); // not checked again while typing
    EXPECT_TRUE(summary()->text().startsWith("2 nesting problems found:"));
    EXPECT_TRUE(summary()->text().contains("changed since the check"));

    panel->checkDocument();
    EXPECT_EQ(panel->findings().size(), 1);
    EXPECT_EQ(summary()->text(), "1 nesting problem found:");
}

} // namespace
} // namespace pagewick
