// The status bar (where the caret is, what is selected, how the document goes to disk) and Go
// to line.

#include "app/gotolinedialog.h"
#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "gui/mainwindowfixture.h"
#include "support/modalanswer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

struct StatusBarFixture : MainWindowFixture {
    // What the bar says once the current edit or move is over.
    std::string status(const char* label) const
    {
        QCoreApplication::processEvents();
        return window->findChild<QLabel*>(label)->text().toStdString();
    }
    void openFixture(const char* name)
    {
        ASSERT_EQ(window->openFiles({QStringLiteral(PAGEWICK_TEST_DATA "/") + name}), 1) << name;
    }
};

} // namespace

TEST_F(StatusBarFixture, NamesEachEncodingAndLineEndStyle)
{
    // The start-up document: the template, CR LF, written as Windows-1252.
    EXPECT_EQ(status("encodingLabel"), "Windows-1252");
    EXPECT_EQ(status("lineEndsLabel"), "CR LF");
    const struct {
        const char* file;
        const char* encoding;
        const char* lineEnds;
    } cases[] = {
        {"crlf.htm", "Windows-1252", "CR LF"}, {"lf.htm", "Windows-1252", "LF"},
        {"cr.htm", "Windows-1252", "CR"},      {"mixed.htm", "Windows-1252", "mixed"},
        {"utf8.htm", "UTF-8", "LF"},           {"bom.htm", "UTF-8 with BOM", "CR LF"},
        {"high.txt", "Windows-1252", "CR LF"},
    };
    for (const auto& c : cases) {
        openFixture(c.file);
        EXPECT_EQ(status("encodingLabel"), c.encoding) << c.file;
        EXPECT_EQ(status("lineEndsLabel"), c.lineEnds) << c.file;
    }
    // Back to a document of another kind: the words follow the document shown.
    window->workspace().previousFile();
    EXPECT_EQ(status("encodingLabel"), "UTF-8 with BOM");

    // CR LF pasted into a page of LF makes it a page of mixed line ends.
    openFixture("lf.htm");
    platform.clipboard.setText("x\r\ny");
    window->command(commands::kPaste)->trigger();
    EXPECT_EQ(status("lineEndsLabel"), "mixed");

    // A lone CR and an LF that meet when the line between them is emptied are one CR LF, one
    // line end: what is typed next goes before it, not between its CR and its LF.
    editor()->setWholeText("a\rb\nc");
    EXPECT_EQ(status("lineEndsLabel"), "mixed");
    editor()->setCaretPosition(2);
    QTest::keyClick(editor(), Qt::Key_Delete);
    QTest::keyClicks(editor(), "X");
    EXPECT_EQ(editor()->wholeText(), "aX\r\nc");
    EXPECT_EQ(editor()->document()->blockCount(), 2);
    EXPECT_EQ(status("lineEndsLabel"), "CR LF");

    // A save that had to switch to UTF-8 says so at once.
    window->workspace().newDocument();
    editor()->setSelectedExactText(QStringLiteral("\u20ac\u0100"));
    platform.messages.answers.push_back(MsgResult::Yes); // save it as UTF-8
    window->command(commands::kSave)->trigger();
    EXPECT_EQ(status("encodingLabel"), "UTF-8");
}

// Line and column count from 1 on the caret's own line; the selection counts a CR LF as two
// characters, also in a page whose line ends differ.
TEST_F(StatusBarFixture, ShowsTheCaretsLineAndColumnAndTheSelectionsLength)
{
    EXPECT_EQ(status("caretLabel"), "Line 1, Column 1");
    EXPECT_EQ(status("selectionLabel"), "");
    for (const QString& text : {QStringLiteral("ab\r\ncd\r\nef"), QStringLiteral("ab\ncd\r\nef"),
                                QStringLiteral("ab\rcd\r\nef")}) {
        editor()->setWholeText(text);
        editor()->setCaretPosition(int(text.size()));
        EXPECT_EQ(status("caretLabel"), "Line 3, Column 3") << qPrintable(text);
        const int firstEnd = text.mid(2, 2) == "\r\n" ? 2 : 1;
        editor()->selectRange(1, 3 + firstEnd); // "b", the first line end, "c"
        EXPECT_EQ(status("selectionLabel"), std::to_string(2 + firstEnd) + " characters selected");
        EXPECT_EQ(status("caretLabel"), "Line 2, Column 2");
        editor()->selectRange(3 + firstEnd, 2 + firstEnd);
        EXPECT_EQ(status("selectionLabel"), "1 character selected");
    }
    QTest::keyClick(editor(), Qt::Key_End);
    EXPECT_EQ(status("caretLabel"), "Line 2, Column 3");
    EXPECT_EQ(status("selectionLabel"), "");
}

// Go to line asks for a number in the document's range; Enter takes it when it comes up, so
// that the key does not reach the editor and record a snapshot.
TEST_F(StatusBarFixture, GoToLinePutsTheCaretAtTheStartOfTheLine)
{
    EXPECT_EQ(window->command(commands::kGoToLine)->shortcut(), QKeySequence("Ctrl+G"));
    openFixture("mixed.htm");
    const int snapshots = window->workspace().history().lastIndex();
    QString asked;
    const support::ModalAnswer answerFive([&](QWidget* modal) {
        auto* dialog = qobject_cast<GoToLineDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        asked = dialog->windowTitle() + " " + QString::number(dialog->lineSpin->maximum());
        dialog->lineSpin->setValue(5);
        QTest::keyClick(dialog->lineSpin, Qt::Key_Return);
    });
    window->command(commands::kGoToLine)->trigger();
    EXPECT_EQ(asked, "Go to line " + QString::number(editor()->document()->blockCount()));
    EXPECT_EQ(status("caretLabel"), "Line 5, Column 1");
    EXPECT_EQ(window->focusWidget(), editor()) << "the focus goes back to the editor";
    EXPECT_EQ(window->workspace().history().lastIndex(), snapshots);
    EXPECT_FALSE(window->workspace().current().changed);

    const support::ModalAnswer cancel([&](QWidget* modal) {
        auto* dialog = qobject_cast<GoToLineDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->lineSpin->setValue(1);
        QTest::keyClick(dialog->lineSpin, Qt::Key_Escape);
    });
    window->command(commands::kGoToLine)->trigger();
    EXPECT_EQ(status("caretLabel"), "Line 5, Column 1") << "cancelled";
    EXPECT_EQ(window->workspace().history().lastIndex(), snapshots);
}

// The mark beside the encoding follows the document's changed flag at the moment it changes,
// through typing, Save, Undo, moving about and switching documents; the window caption and the
// file label stay as they are.
TEST_F(StatusBarFixture, TheChangedMarkFollowsTheChangedFlag)
{
    // Read without running the event loop: the mark is set with the flag, not later.
    const auto mark
        = [this] { return window->findChild<QLabel*>("changedLabel")->text().toStdString(); };
    const auto expectMark = [&](bool changed, const char* after) {
        EXPECT_EQ(window->workspace().current().changed, changed) << after;
        EXPECT_EQ(mark(), changed ? "Modified" : "") << after;
    };
    expectMark(false, "start-up");
    QTest::keyClicks(editor(), "a");
    expectMark(true, "typing");
    window->command(commands::kSave)->trigger();
    expectMark(false, "Save");
    const QString saved = editor()->wholeText();
    QTest::keyClick(editor(), Qt::Key_Down);
    expectMark(false, "an arrow key");
    QTest::keyClicks(editor(), "b");
    expectMark(true, "typing after the save");
    window->command(commands::kUndo)->trigger();
    ASSERT_EQ(editor()->wholeText(), saved);
    expectMark(true, "Undo back to the saved text, which writes the text");
    window->command(commands::kNewDocument)->trigger();
    expectMark(false, "a new document shown");
    window->workspace().addChangedDocument("ConvertedFile_3.htm", "<p>page</p>");
    expectMark(true, "a converted page shown");
    QTest::mouseClick(window->editorWindow()->previousButton, Qt::LeftButton);
    expectMark(false, "another document shown");

    EXPECT_EQ(window->windowTitle(), "Pagewick");
    EXPECT_EQ(window->editorWindow()->fileLabel->text(), "noname2.htm");
    QCoreApplication::processEvents();
    const QList<QLabel*> permanent
        = {window->findChild<QLabel*>("changedLabel"), window->findChild<QLabel*>("encodingLabel")};
    EXPECT_LT(permanent[0]->x(), permanent[1]->x()) << "the mark stands beside the encoding";
}
