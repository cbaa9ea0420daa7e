// Find and replace through the real main window, on pages with every line-end style.

#include "app/mainwindow.h"
#include "app/findcommands.h"
#include "editor/editorwindow.h"
#include "editor/findbar.h"
#include "fakes/filebytes.h"
#include "gui/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

// The line ends of each style, used in turn from the first line on.
struct LineEndStyle {
    const char* name;
    QStringList ends;
};
const LineEndStyle kStyles[] = {
    {"CR LF", {"\r\n"}},
    {"LF", {"\n"}},
    {"mixed", {"\r\n", "\n", "\r"}},
};

QString joinLines(const QStringList& lines, const LineEndStyle& style)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += lines[i] + style.ends[i % style.ends.size()];
    return text;
}

const QStringList kPage = {"One cat", "the Cat sat", "concat cat", "end"};

// Where a selection starts, as line and column (the same whatever the line ends), and what it
// holds.
struct Selected {
    int line;
    int column;
    QString text;
    bool operator==(const Selected&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selected& s)
{
    return out << s.line << ':' << s.column << " \"" << s.text.toStdString() << '"';
}

struct FindReplaceFixture : MainWindowFixture {
    FindBar* bar = nullptr;

    void openPage(const LineEndStyle& style, const QStringList& lines = kPage)
    {
        const QString path = dir.filePath(QStringLiteral("page%1.htm").arg(++m_pages));
        fakes::writeBytes(path, joinLines(lines, style).toLatin1());
        ASSERT_EQ(window->openFiles({path}), 1);
        editor()->setFocus();
        // Ctrl+F in the editor; the key comes up where the focus went.
        QTest::keyPress(editor(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        bar = window->find().findBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        ASSERT_TRUE(bar->findEdit->hasFocus());
    }
    // Types the pattern into the bar and sets its options.
    void search(const QString& pattern, bool matchCase, bool wholeWord, bool regex)
    {
        bar->findEdit->clear();
        QTest::keyClicks(bar->findEdit, pattern);
        bar->matchCaseBox->setChecked(matchCase);
        bar->wholeWordBox->setChecked(wholeWord);
        bar->regularExpressionBox->setChecked(regex);
    }
    Selected selected() const
    {
        const QTextCursor c = editor()->textCursor();
        const QTextBlock block = editor()->document()->findBlock(c.selectionStart());
        return {block.blockNumber(), c.selectionStart() - block.position(),
                editor()->selectedExactText()};
    }

private:
    int m_pages = 0;
};

} // namespace

// Enter in the find box and F5 step through the matches and wrap around; the count is shown;
// the keys never reach the editor, so the page stays unchanged.
TEST_F(FindReplaceFixture, FindStepsThroughTheMatchesWithEachOptionOnEveryLineEndStyle)
{
    struct Case {
        const char* pattern;
        bool matchCase, wholeWord, regex;
        QList<Selected> steps; // what the first Enter and then each F5 select
        const char* result;    // the bar's words after the last step
    };
    for (const LineEndStyle& style : kStyles) {
        const QString firstEnd = style.ends.first();
        const Case cases[] = {
            {"cat",
             false,
             false,
             false,
             {{0, 4, "cat"}, {1, 4, "Cat"}, {2, 3, "cat"}, {2, 7, "cat"}, {0, 4, "cat"}},
             "4 matches, wrapped around"},
            {"Cat", true, false, false, {{1, 4, "Cat"}, {1, 4, "Cat"}}, "1 match, wrapped around"},
            {"cat", false, true, false, {{0, 4, "cat"}, {1, 4, "Cat"}, {2, 7, "cat"}}, "3 matches"},
            // A match may run across a line end, which it holds exactly.
            {"cat\\s+the", false, false, true, {{0, 4, "cat" + firstEnd + "the"}}, "1 match"},
            {"c(a|o)n", false, false, true, {{2, 0, "con"}}, "1 match"},
            // ^ and $ hold at every line, whatever ends it.
            {"^the", false, false, true, {{1, 0, "the"}}, "1 match"},
            {"cat$", false, false, true, {{0, 4, "cat"}, {2, 7, "cat"}}, "2 matches"},
        };
        openPage(style);
        for (const Case& c : cases) {
            editor()->setCaretPosition(0);
            search(c.pattern, c.matchCase, c.wholeWord, c.regex);
            for (qsizetype i = 0; i < c.steps.size(); ++i) {
                QTest::keyClick(bar->findEdit, i == 0 ? Qt::Key_Return : Qt::Key_F5);
                EXPECT_EQ(selected(), c.steps[i])
                    << style.name << ' ' << c.pattern << " step " << i;
            }
            EXPECT_EQ(bar->resultLabel->text(), c.result) << style.name << ' ' << c.pattern;
        }

        // Shift+Enter goes back, across the top to the last match.
        editor()->setCaretPosition(0);
        search("cat", false, false, false);
        QTest::keyClick(bar->findEdit, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(selected(), (Selected{2, 7, "cat"})) << style.name;

        // Nothing found: said so, and the selection stays.
        search("dog", false, false, false);
        QTest::keyClick(bar->findEdit, Qt::Key_Return);
        EXPECT_EQ(bar->resultLabel->text(), "No match");
        EXPECT_EQ(selected(), (Selected{2, 7, "cat"}));
        search("(", false, false, true);
        QTest::keyClick(bar->findEdit, Qt::Key_Return);
        EXPECT_TRUE(bar->resultLabel->text().startsWith("The regular expression is not valid"));

        // Esc closes the bar when it comes up and gives the editor the focus.
        QTest::keyClick(bar->findEdit, Qt::Key_Escape);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor());
        EXPECT_FALSE(window->workspace().current().changed) << style.name;
        EXPECT_EQ(window->workspace().history().lastIndex(), 0) << style.name;
        EXPECT_EQ(editor()->wholeText(), joinLines(kPage, style));
    }
}

// Replace all is one edit: the text outside the matches keeps its line ends, one snapshot is
// recorded and one Undo brings the page back.
TEST_F(FindReplaceFixture, ReplaceAllIsOneEditThatOneUndoTakesBack)
{
    struct Case {
        const char* pattern;
        bool matchCase, regex;
        const char* replacement;
        QStringList lines;
        const char* result;
    } cases[] = {
        {"cat",
         false,
         false,
         "dog",
         {"One dog", "the dog sat", "condog dog", "end"},
         "4 matches replaced"},
        {"(\\w+) (cat)",
         true,
         true,
         "\\2-\\1",
         {"cat-One", "the Cat sat", "cat-concat", "end"},
         "2 matches replaced"},
        // Across a line end: the lines join there and every other line end stays.
        {"t\\s+t",
         false,
         true,
         "t t",
         {"One cat the Cat sat", "concat cat", "end"},
         "1 match replaced"},
    };
    for (const LineEndStyle& style : kStyles) {
        for (const Case& c : cases) {
            openPage(style);
            const QString before = editor()->wholeText();
            window->command(commands::kReplace)->trigger();
            search(c.pattern, c.matchCase, false, c.regex);
            QTest::keyClicks(bar->replaceEdit, c.replacement);
            QTest::mouseClick(bar->replaceAllButton, Qt::LeftButton);

            // Every line end outside the matches stays where it was: a line joined to the
            // next ends as the next did.
            const auto end = [&](qsizetype i) { return style.ends[i % style.ends.size()]; };
            const QString expected = c.lines.size() == kPage.size()
                ? joinLines(c.lines, style)
                : c.lines[0] + end(1) + c.lines[1] + end(2) + c.lines[2] + end(3);
            EXPECT_EQ(editor()->wholeText(), expected) << style.name << ' ' << c.pattern;
            EXPECT_EQ(bar->resultLabel->text(), c.result);
            EXPECT_EQ(window->workspace().history().lastIndex(), 1) << "one snapshot";
            EXPECT_TRUE(window->workspace().current().changed);

            window->command(commands::kUndo)->trigger();
            EXPECT_EQ(editor()->wholeText(), before) << style.name << ' ' << c.pattern;
            window->workspace().current().changed = false;
        }
    }
}

TEST_F(FindReplaceFixture, ReplaceChangesTheSelectedMatchAndFindsTheNext)
{
    openPage(kStyles[2]);
    window->command(commands::kReplace)->trigger();
    search("cat", false, true, false);
    QTest::keyClicks(bar->replaceEdit, "dog");
    editor()->setCaretPosition(0);

    // The selection is not a match yet: Replace only finds one.
    QTest::mouseClick(bar->replaceButton, Qt::LeftButton);
    EXPECT_EQ(selected(), (Selected{0, 4, "cat"}));
    EXPECT_EQ(window->workspace().history().lastIndex(), 0);

    QTest::mouseClick(bar->replaceButton, Qt::LeftButton);
    EXPECT_EQ(selected(), (Selected{1, 4, "Cat"}));
    QTest::keyClick(bar->replaceEdit, Qt::Key_Return); // Enter in the replacement box
    EXPECT_EQ(selected(), (Selected{2, 7, "cat"}));
    EXPECT_EQ(editor()->wholeText(),
              joinLines({"One dog", "the dog sat", "concat cat", "end"}, kStyles[2]));
    EXPECT_EQ(window->workspace().history().lastIndex(), 2) << "a snapshot for each";
    EXPECT_EQ(bar->resultLabel->text(), "1 match") << "counted again in the new text";
}

// A pattern that makes the regular-expression engine give up is said to be too complex, never
// "No match" (b is there), and Replace all then changes nothing.
TEST_F(FindReplaceFixture, APatternTooComplexForTheTextIsSaidSoAndReplacesNothing)
{
    openPage(kStyles[0], {QString(100'000, u'a') + u'b', "end"});
    const QString before = editor()->wholeText();
    window->command(commands::kReplace)->trigger();
    search("(a+)+$|b", true, false, true);
    QTest::keyClicks(bar->replaceEdit, "c");
    editor()->setCaretPosition(0);

    QTest::keyClick(bar->findEdit, Qt::Key_Return);
    const QString tooComplex = "The pattern is too complex for this text.";
    EXPECT_EQ(bar->resultLabel->text(), tooComplex);
    EXPECT_EQ(editor()->selectedExactText(), "");
    QTest::mouseClick(bar->replaceAllButton, Qt::LeftButton);
    EXPECT_EQ(bar->resultLabel->text(), tooComplex + " Nothing was replaced.");
    QTest::mouseClick(bar->replaceButton, Qt::LeftButton);
    EXPECT_EQ(bar->resultLabel->text(), tooComplex);

    EXPECT_EQ(editor()->wholeText(), before);
    EXPECT_FALSE(window->workspace().current().changed);
    EXPECT_EQ(window->workspace().history().lastIndex(), 0);
}

// The program's keys win in the bar as in the editor: Ctrl+A there is Save As, not select all.
TEST_F(FindReplaceFixture, TheProgramsCommandKeysWorkInTheBar)
{
    openPage(kStyles[0]);
    search("cat", false, false, false);
    QTest::keyClick(bar->findEdit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(platform.files.calls.size(), 1);
    EXPECT_EQ(platform.files.calls[0].kind, FileDialogKind::Save);
    EXPECT_EQ(bar->findEdit->text(), "cat");
}
