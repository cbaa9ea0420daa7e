/*
 * Covers problem checking in the main window. The page checker finds nesting and tidy problems,
 * the panel lists them, the editor view underlines them, and tooltips, re-indent and spelling
 * menus build on the same results. Text is set through the workspace or editor, then tests wait
 * until the checker's status is Current before reading its problems. Underlines are read back from
 * the view's Problems layer, and the panel's rows from its model. Offsets are counted in the
 * editor's exact text and converted with toQtPos and toOffset. Each case clears the changed flag
 * and closes its document, so later cases start from a single slot state.
 */
#include "app/problemscommands.h"
#include "app/spellingcommands.h"
#include "editor/editorview.h"
#include "editor/elementpathlabel.h"
#include "editor/selectionlayers.h"
#include "gui/mainwindowfixture.h"
#include "support/qtprinters.h"
#include "app/viewcommands.h"
#include "spelling/dictionary.h"
#include "validator/pagechecker.h"
#include "validator/ui/problemspanel.h"
#include "validator/ui/problemunderlines.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// A page with a finding of each check: an end tag that closes nothing (the nesting check) and
// a picture without alt (tidy), behind a character outside the Basic Multilingual Plane.
QString faultyPage(const QString& lineEnd)
{
    // The trailing empty string makes the page end with a line end. The emoji is one code point
    // but two UTF-16 units.
    return QStringList{"<!DOCTYPE html>",
                       "<html lang=\"en\">",
                       "<head><title>T</title></head>",
                       "<body>",
                       "<p>\U0001F600 <img src=\"a.png\"></p>",
                       "</span>",
                       "</body>",
                       "</html>",
                       ""}
        .join(lineEnd);
}

// Adds helpers over the window's checker and the editor view.
struct ProblemsFixture : MainWindowFixture {
    PageChecker& checker() const { return window->problems().checker(); }
    // Waits for the check of the text as it is now.
    bool checked() const
    {
        // Waits up to 20000 ms for the status to become Current. It gives false on timeout, which
        // callers assert.
        return QTest::qWaitFor(
            [this] { return checker().status() == PageChecker::Status::Current; }, 20000);
    }
    // The underlined stretches, as the text under each.
    QStringList underlined() const
    {
        // Refreshing first makes the Problems layer reflect the checker's latest results. Each
        // selection is then mapped from Qt positions to exact offsets before its text is taken.
        window->problems().underlines().refresh();
        QStringList out;
        const EditorView& view = *window->view().editorView();
        for (const auto& s : view.layers().layer(SelectionLayers::Layer::Problems)) {
            const int from = int(editor()->toOffset(s.cursor.selectionStart()));
            const int to = int(editor()->toOffset(s.cursor.selectionEnd()));
            out << editor()->exactMid(from, to - from);
        }
        return out;
    }
    // Gives the first problem whose message matches exactly, as a pointer into the checker's list,
    // or null if there is none.
    const Problem* problemWith(const QString& message) const
    {
        for (const Problem& p : checker().problems())
            if (p.message == message)
                return &p;
        return nullptr;
    }
};

// Messages are matched exactly, both in the checker's list and in the panel's third column.
const QString kSpanMessage = QStringLiteral("</span> closes nothing");
const QString kAltMessage = QStringLiteral("<img> lacks \"alt\" attribute");

TEST_F(ProblemsFixture, PanelListsBothChecksAndEnterSelectsEachPlaceWhateverTheLineEnds)
{
    // Each line end gets its own document, which is closed at the end of the iteration.
    for (const QString lineEnd : {"\n", "\r\n", "\r"}) {
        const QString page = faultyPage(lineEnd);
        workspace().addDocument("page.htm", page);
        window->command(commands::kCheckNesting)->trigger();
        ProblemsPanel* panel = window->problems().panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(checked());
        QTreeView* list = panel->problemsList;
        QAbstractItemModel* model = list->model();

        struct Expected {
            QString message;
            QString place;    // as the status bar counts the caret: the emoji takes two
            QString selected; // what Enter selects
        };
        const Expected expected[] = {
            {kAltMessage, "5:7", "<img src=\"a.png\">"},
            {kSpanMessage, "6:1", "</span>"},
        };
        for (const Expected& e : expected) {
            // The row is found by the message in column 2, and column 1 holds its place. When rows
            // repeat, the last match wins.
            int row = -1;
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->index(r, 2).data().toString() == e.message)
                    row = r;
            ASSERT_GE(row, 0) << e.message.toStdString();
            EXPECT_EQ(model->index(row, 1).data().toString(), e.place) << e.message.toStdString();
            list->setFocus();
            list->setCurrentIndex(model->index(row, 0));
            // Enter on the current row moves the focus into the editor and selects the problem's
            // place.
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_TRUE(editor()->hasFocus());
            // Tidy names where the tag starts; the nesting check selects the whole tag.
            EXPECT_TRUE(e.selected.startsWith(editor()->selectedExactText())
                        && !editor()->selectedExactText().isEmpty())
                << e.message.toStdString() << ": " << editor()->selectedExactText().toStdString();
            // The start offset matches indexOf in the page for every line end, so offsets count CR
            // and LF as they stand in the text.
            EXPECT_EQ(editor()->selectionStartOffset(), page.indexOf(e.selected))
                << e.message.toStdString();
        }
        EXPECT_EQ(editor()->wholeText(), page) << "the check never writes";

        // Errors only: the warning about alt goes, the counts in the status bar keep both.
        panel->setFilter(ProblemsPanel::Filter::Errors);
        for (const Problem& p : panel->shownProblems())
            EXPECT_EQ(p.severity, ProblemSeverity::Error);
        // A smaller count under the Errors filter proves at least one warning was hidden.
        EXPECT_LT(panel->shownProblems().size(), checker().problems().size());
        panel->setFilter(ProblemsPanel::Filter::All);
        EXPECT_TRUE(window->problems().countsLabel()->text().contains("warning"))
            << window->problems().countsLabel()->text().toStdString();

        // The flag is cleared before closing, so each case ends with a plain close.
        workspace().current().changed = false;
        workspace().closeCurrent();
    }
}

// An edit moves the underlines behind it and drops the one it touches; none ever stands on
// other characters than those of its problem.
TEST_F(ProblemsFixture, EditsMoveOrDropUnderlinesNeverLeavingThemAtTheWrongPlace)
{
    // A negative removed count takes characters before the "before" text instead of after it.
    struct EditCase {
        const char* what;
        const char* before; // the edit goes just before this text
        int removed;
        const char* inserted;
        bool spanStays;
    };
    // Some worked cases: "characters deleted above" removes "<title>" itself, which is above the
    // tag. In "a letter typed into it", the "before" text starts at the "s" of "</span>", so
    // typing x makes it "</xspan>" and the underline must go. With -2, the CRLF before "</span>"
    // is taken.
    const EditCase cases[] = {
        {"a line typed above", "<body>", 0, "<p>new</p>\r\n", true},
        {"characters deleted above", "<title>", 7, "", true},
        {"the line end before it taken", "</span>", -2, "", true},
        {"a letter typed into it", "span>\r\n</body>", 0, "x", false},
        {"the tag deleted", "</span>", 7, "", false},
    };
    // The command is triggered once before the loop, so the panel exists for the row check in
    // every case.
    window->command(commands::kCheckNesting)->trigger(); // the panel open beside
    for (const EditCase& c : cases) {
        const QString page = faultyPage("\r\n");
        workspace().addDocument("page.htm", page);
        ASSERT_TRUE(checked()) << c.what;
        ASSERT_TRUE(underlined().contains("</span>")) << c.what;
        const Problem* span = problemWith(kSpanMessage);
        ASSERT_NE(span, nullptr);
        EXPECT_TRUE(
            window->problems().underlines().messagesAt(span->offset + 2).contains(kSpanMessage));

        const int at = int(page.indexOf(QString::fromUtf8(c.before)));
        // A negative count moves the start back. For example, at - 2 selects the two characters of
        // the preceding line end.
        const int from = c.removed < 0 ? at + c.removed : at;
        editor()->selectRange(from, from + std::abs(c.removed));
        editor()->setSelectedExactText(QString::fromUtf8(c.inserted));

        // At once, before any check of the new text.
        const QStringList now = underlined();
        // The underlines are read straight after the edit, before any new check has run.
        EXPECT_EQ(now.contains("</span>"), c.spanStays) << c.what;
        if (const Problem* alt = problemWith(kAltMessage)) {
            // The <img> problem lies after every edited place or before it, and its offset must
            // still land on "<img".
            EXPECT_EQ(editor()->exactMid(alt->offset, 4), "<img") << c.what;
        }
        if (const Problem* moved = problemWith(kSpanMessage)) {
            EXPECT_EQ(editor()->exactMid(moved->offset, 7), "</span>") << c.what;
            // The line and column count the text as it is now.
            QTextCursor caret(editor()->document());
            caret.setPosition(editor()->toQtPos(moved->offset));
            // Lines count from 1, while Qt's block numbers count from 0.
            EXPECT_EQ(moved->line, caret.blockNumber() + 1) << c.what;
            // So does the panel's row.
            const QAbstractItemModel* rows = window->problems().panel()->problemsList->model();
            QStringList places;
            for (int r = 0; r < rows->rowCount(); ++r)
                if (rows->index(r, 2).data().toString() == kSpanMessage)
                    places << rows->index(r, 1).data().toString();
            // The panel shows line:column, with the column being positionInBlock + 1.
            EXPECT_EQ(
                places,
                QStringList{
                    QStringLiteral("%1:%2").arg(moved->line).arg(caret.positionInBlock() + 1)})
                << c.what;
        }
        // And once the text is checked again.
        ASSERT_TRUE(checked()) << c.what;
        // Once the text is checked again, the problem and its underline exist exactly when
        // "</span>" is still in the text.
        const bool spanLeft = editor()->wholeText().contains("</span>");
        EXPECT_EQ(problemWith(kSpanMessage) != nullptr, spanLeft) << c.what;
        EXPECT_EQ(underlined().contains("</span>"), spanLeft) << c.what;

        workspace().current().changed = false;
        workspace().closeCurrent();
    }
}

TEST_F(ProblemsFixture, TheMessageShowsAsATooltipOverItsUnderline)
{
    const QString page = faultyPage("\n");
    editor()->setWholeText(page);
    ASSERT_TRUE(checked());
    // The offset + 3 puts the point inside "</span>", and the 2-pixel nudge moves it into the
    // character.
    const int at = int(page.indexOf("</span>")) + 3;
    QTextCursor c(editor()->document());
    c.setPosition(editor()->toQtPos(at));
    const QPoint pos = editor()->cursorRect(c).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, pos, editor()->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(editor()->viewport(), &help);
    // As it reads: the tag in the message is not taken for markup.
    EXPECT_TRUE(QToolTip::text().contains(kSpanMessage.toHtmlEscaped()))
        << QToolTip::text().toStdString();
    // The tooltip is hidden so that it does not stay up into later tests.
    QToolTip::hideText();
}

TEST_F(ProblemsFixture, SwitchedOffNothingIsCheckedWhileTypingAndF7StillChecksTheNesting)
{
    window->view().setOptionValue(Option::CheckWhileTyping, 0);
    editor()->setWholeText(faultyPage("\n"));
    // The wait covers the checker's pause plus a 300 ms margin. No problems should appear, because
    // checking while typing is off.
    QTest::qWait(int(PageChecker::kPause.count()) + 300);
    EXPECT_TRUE(checker().problems().isEmpty());
    EXPECT_FALSE(window->problems().countsLabel()->isVisibleTo(window.get()));

    // The command still runs the nesting check alone, so every problem it finds comes from Nesting
    // and none from tidy.
    window->command(commands::kCheckNesting)->trigger();
    ASSERT_TRUE(checked());
    ASSERT_FALSE(checker().problems().isEmpty());
    for (const Problem& p : checker().problems())
        EXPECT_EQ(p.source, ProblemSource::Nesting) << p.message.toStdString();
}

TEST_F(ProblemsFixture, ReindentIsOneUndoStepAndKeepsTheLineEnds)
{
    // The lines before </ul> end in CRLF and the rest in LF. Re-indent adds two spaces before each
    // <li> inside <ul>, leaves the <pre> content alone and keeps every line end.
    const QString page = "<ul>\r\n<li>one\r\n<li>two</span></li>\r\n</ul>\n<pre>\n  kept\n</pre>\n";
    const QString indented
        = "<ul>\r\n  <li>one\r\n  <li>two</span></li>\r\n</ul>\n<pre>\n  kept\n</pre>\n";
    workspace().addDocument("page.htm", page);
    ASSERT_TRUE(checked());
    // The problem shown moves with every line re-indented, and back with the Undo.
    const auto spanShown = [this] {
        const Problem* span = problemWith(kSpanMessage);
        return span ? editor()->exactMid(span->offset, span->length) : QString();
    };
    ASSERT_EQ(spanShown(), "</span>");
    QAction* reindent = window->command(commands::kReindent);
    ASSERT_NE(reindent, nullptr);
    EXPECT_EQ(reindent->text(), "Re-&indent");
    ASSERT_TRUE(reindent->isEnabled());

    reindent->trigger();
    EXPECT_EQ(editor()->wholeText(), indented);
    EXPECT_EQ(spanShown(), "</span>");
    EXPECT_TRUE(workspace().current().changed);
    // A single Undo restores the whole page, so the re-indent was one step.
    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), page);
    EXPECT_EQ(spanShown(), "</span>");
    window->command(commands::kRedo)->trigger();
    EXPECT_EQ(editor()->wholeText(), indented);

    // Indented already: nothing changes, no step is added.
    const int steps = workspace().history().lastIndex();
    // Re-indenting text that is already indented must leave the history as it was.
    reindent->trigger();
    EXPECT_EQ(workspace().history().lastIndex(), steps);

    // Setting ReindentCommand to 0 disables the action, and 1 enables it again.
    window->view().setOptionValue(Option::ReindentCommand, 0);
    EXPECT_FALSE(reindent->isEnabled());
    window->view().setOptionValue(Option::ReindentCommand, 1);
    EXPECT_TRUE(reindent->isEnabled());
    workspace().current().changed = false;
}

struct SpellingFixture : ProblemsFixture {
    // Points the personal word list at words.txt in the temporary folder, which the test reads
    // back after Add to dictionary.
    void beforeStart() override { window->usePersonalWordList(dir.filePath("words.txt")); }
    SpellingCommands& spelling() const { return window->spelling(); }
    QStringList misspelt() const
    {
        // Visible lines are checked first, so the list reflects the current text.
        spelling().checkVisibleLines();
        QStringList out;
        for (const ProseWord& w : spelling().misspelt())
            out << w.word;
        return out;
    }
    QPoint pointOf(const QString& word) const
    {
        QTextCursor c(editor()->document());
        // indexOf finds the first match, and + 1 places the point just inside it. Callers pass ">"
        // + word so that the word inside <b> is hit rather than the same text elsewhere.
        c.setPosition(editor()->toQtPos(editor()->wholeText().indexOf(word) + 1));
        return editor()->cursorRect(c).center();
    }
};

TEST_F(SpellingFixture, ContextMenuOffersSuggestionsAddToDictionaryAndIgnore)
{
    // Without an en_US dictionary the test is skipped instead of failed.
    if (!dictionaryFor(u"en_US", installedDictionaries()))
        GTEST_SKIP() << "hunspell-en-us is not installed";
    struct MenuCase {
        const char* what;
        const char* word;   // each case its own: what Ignore and Add do lasts the run
        const char* action; // objectName of the entry triggered
        const char* textAfter;
        bool inPersonalList;
    };
    // In the suggestion case only the <b> word becomes "world"; the title's "Wrold" stays.
    const MenuCase cases[] = {
        {"a suggestion replaces the word", "wrold", "spellingSuggestion",
         "<p title=\"Wrold\">Helo <b>world</b></p>\n", false},
        {"Ignore keeps the text", "Pagewik", "ignoreWord", "", false},
        {"Add to dictionary keeps the text", "Wickpage", "addToDictionary", "", true},
    };
    for (const MenuCase& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        const QString page = QStringLiteral("<p title=\"Wrold\">Helo <b>%1</b></p>\n").arg(word);
        spelling().chooseLanguage("en-US");
        workspace().addDocument("page.htm", page);
        // The language is chosen as "en-US" but reported as the dictionary name "en_US".
        EXPECT_EQ(spelling().languageInUse(), "en_US");
        const QStringList before = misspelt();
        ASSERT_TRUE(before.contains("Helo")) << c.what;
        ASSERT_TRUE(before.contains(word)) << c.what;
        ASSERT_TRUE(before.contains("Wrold")) << c.what << ": a title is prose";
        EXPECT_FALSE(before.contains("p")) << "markup is not prose";

        // The menu is owned here. contextMenuAt gives null where it offers no menu.
        std::unique_ptr<QMenu> menu(spelling().contextMenuAt(pointOf(">" + word)));
        ASSERT_NE(menu, nullptr) << c.what;
        QAction* action = menu->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr) << c.what;
        if (QLatin1String(c.action) == QLatin1String("spellingSuggestion")) {
            ASSERT_EQ(action->text(), "world") << "the dictionary's best suggestion";
        }
        action->trigger();

        // An empty textAfter means the text must be unchanged.
        EXPECT_EQ(editor()->wholeText(), *c.textAfter ? QString::fromUtf8(c.textAfter) : page)
            << c.what;
        const QStringList after = misspelt();
        EXPECT_FALSE(after.contains(word)) << c.what;
        EXPECT_TRUE(after.contains("Helo")) << c.what << ": only the word chosen";
        QFile list(dir.filePath("words.txt"));
        // The word counts as kept only if words.txt opens and has it as a whole line.
        const bool kept = list.open(QIODevice::ReadOnly)
            && QString::fromUtf8(list.readAll()).split('\n').contains(word);
        EXPECT_EQ(kept, c.inPersonalList) << c.what;
        if (QLatin1String(c.action) == QLatin1String("spellingSuggestion")) {
            // Undo after the suggestion must bring back the original page in one step.
            window->command(commands::kUndo)->trigger();
            EXPECT_EQ(editor()->wholeText(), page) << "one Undo step";
        }
        // No menu of its own on a word spelt right.
        EXPECT_EQ(spelling().contextMenuAt(pointOf("<p")), nullptr);

        workspace().current().changed = false;
        workspace().closeCurrent();
    }
}

TEST_F(SpellingFixture, SwitchedOffNothingIsUnderlined)
{
    if (!dictionaryFor(u"en_US", installedDictionaries()))
        GTEST_SKIP() << "hunspell-en-us is not installed";
    spelling().chooseLanguage("en");
    editor()->setWholeText("<p>Helo</p>");
    ASSERT_EQ(misspelt(), QStringList{"Helo"});
    // With spelling while typing off, the misspelt list, the Spelling layer and the context menu
    // must all be empty.
    window->view().setOptionValue(Option::SpellingWhileTyping, 0);
    EXPECT_TRUE(misspelt().isEmpty());
    EXPECT_TRUE(
        window->view().editorView()->layers().layer(SelectionLayers::Layer::Spelling).isEmpty());
    EXPECT_EQ(spelling().contextMenuAt(pointOf("Helo")), nullptr);
}

} // namespace
} // namespace pagewick
