// Undo and Redo through the real main window, against a plain model that keeps a whole copy of
// every snapshot: long random runs of typing, Undo, Redo, menu Cut and Paste and inserts.

#include "editor/markuptarget.h"
#include "fakes/filebytes.h"
#include "gui/mainwindowfixture.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

using namespace pagewick;

namespace {

// With a markup target, as the dialogs insert through.
struct HistoryFixture : MainWindowFixture {
    std::unique_ptr<MarkupTarget> target;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        target = std::make_unique<MarkupTarget>(*window->editorWindow(), window->workspace());
    }
    void TearDown() override
    {
        target.reset();
        MainWindowFixture::TearDown();
    }
};

// A page of many lines, so the view scrolls.
QString manyLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<p>line %1</p>\r\n").arg(i);
    return text;
}

} // namespace

// The caret goes where Undo or Redo changed the text, and the view shows it there.
TEST_F(HistoryFixture, UndoAndRedoPutTheCaretWhereTheTextChanged)
{
    const QString text = manyLines(400);
    workspace().addDocument("page.htm", text);
    const int at = int(text.size()) - 20;
    editor()->setCaretPosition(at);
    editor()->ensureCursorVisible();
    QTest::keyClicks(editor(), "ab");
    const int bottom = editor()->verticalScrollBar()->value();
    ASSERT_GT(bottom, 0);
    const auto caretShown
        = [&] { return editor()->viewport()->rect().contains(editor()->cursorRect().center()); };

    editor()->setCaretPosition(0);
    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), text.left(at) + "a" + text.mid(at));
    EXPECT_EQ(editor()->caretPosition(), at + 1);
    EXPECT_TRUE(caretShown());
    EXPECT_TRUE(editor()->selectedExactText().isEmpty());

    editor()->selectRange(100, 110);
    window->command(commands::kRedo)->trigger();
    EXPECT_EQ(editor()->wholeText(), text.left(at) + "ab" + text.mid(at));
    EXPECT_EQ(editor()->caretPosition(), at + 2);
    EXPECT_TRUE(caretShown());
    EXPECT_TRUE(editor()->selectedExactText().isEmpty());
    EXPECT_TRUE(workspace().current().changed);
}

TEST_F(HistoryFixture, UndoWithNothingToChangeStillMarksTheDocumentChanged)
{
    // An arrow key records nothing but enables Undo, which writes entry 0 again: the change
    // handling runs even though no character differs, and the caret stays where it was.
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_FALSE(workspace().current().changed);
    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), workspace().historyEntry(0));
    EXPECT_EQ(editor()->caretPosition(), 1);
    EXPECT_TRUE(workspace().current().changed);
    EXPECT_FALSE(undoButton());
    EXPECT_TRUE(redoButton());
}

// Ctrl+Z (or Ctrl+U) pressed again and again steps back one change each time: the releases of
// Z and Ctrl leave the text as the entry Undo put back and record nothing. Ctrl+Y (or Ctrl+R)
// walks forward again. The caret stands where the change was, not at the top.
TEST_F(HistoryFixture, KeyboardUndoAndRedoStepOneChangePerPress)
{
    const struct {
        const char* name;
        Qt::Key undo;
        Qt::Key redo;
    } keys[] = {{"Ctrl+Z, Ctrl+Y", Qt::Key_Z, Qt::Key_Y}, {"Ctrl+U, Ctrl+R", Qt::Key_U, Qt::Key_R}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        window->command(commands::kNewDocument)->trigger();
        const QString page = editor()->wholeText();
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor(), "abc");
        ASSERT_EQ(workspace().history().lastIndex(), 3);
        for (const QString typed : {"ab", "a", ""}) {
            QTest::keyClick(editor(), k.undo, Qt::ControlModifier);
            EXPECT_EQ(editor()->wholeText(), page + typed);
            EXPECT_EQ(editor()->caretPosition(), page.size() + typed.size());
        }
        for (const QString typed : {"a", "ab", "abc"}) {
            QTest::keyClick(editor(), k.redo, Qt::ControlModifier);
            EXPECT_EQ(editor()->wholeText(), page + typed);
            EXPECT_EQ(editor()->caretPosition(), page.size() + typed.size());
        }
        EXPECT_EQ(workspace().history().lastIndex(), 3);
        EXPECT_EQ(workspace().history().position(), 3);
    }
}

// Moving about an unchanged page changes nothing: Close file asks nothing, and after typing,
// toolbar Undo takes back the typing at once, however many arrows were pressed since.
TEST_F(HistoryFixture, MovingTheCaretNeitherMarksChangedNorRecords)
{
    const QString page = dir.filePath("page.htm");
    fakes::writeBytes(page, "<p>a</p>\n<p>b</p>\n");
    ASSERT_EQ(window->openFiles({page}), 1);
    const auto moveAbout = [&] {
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_End, Qt::Key_Up, Qt::Key_Home})
            QTest::keyClick(editor(), key);
        QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor(), Qt::Key_PageDown);
    };
    moveAbout();
    EXPECT_FALSE(workspace().current().changed);
    EXPECT_EQ(workspace().history().lastIndex(), 0);

    editor()->setCaretPosition(3);
    QTest::keyClicks(editor(), "x");
    moveAbout();
    EXPECT_EQ(workspace().history().lastIndex(), 1);
    window->toolbarClick(commands::kUndo.objectName());
    EXPECT_EQ(editor()->wholeText(), "<p>a</p>\n<p>b</p>\n");

    workspace().current().changed = false;
    moveAbout();
    QTest::mouseClick(window->editorWindow()->closeButton, Qt::LeftButton);
    EXPECT_TRUE(platform.messages.calls.isEmpty());
    EXPECT_EQ(workspace().current().name, "noname1.htm");
}

TEST_F(HistoryFixture, TypingAfterSavingNeitherCopiesNorLosesTheText)
{
    // Saving stores the editor's text in the slot; the first key after it must not leave the
    // slot holding a second copy, and the next save stores the text typed.
    const QString page = dir.filePath("page.htm");
    workspace().addDocument(page, manyLines(50));
    window->command(commands::kSave)->trigger();
    editor()->setCaretPosition(10);
    QTest::keyClicks(editor(), "xy");
    EXPECT_TRUE(workspace().current().text.isEmpty());
    window->command(commands::kSave)->trigger();
    EXPECT_EQ(workspace().current().text, editor()->wholeText());
    EXPECT_TRUE(workspace().current().text.startsWith(manyLines(1).left(10) + "xy"));
}

// The model: the text, the caret, and the history as whole copies with its position.
struct Model {
    QString text;
    QStringList entries;
    int pos = 0;

    void snapshot()
    {
        entries.append(text);
        pos = int(entries.size()) - 1;
    }
    // A key release records only a text that moved on from the current entry.
    void keyReleased()
    {
        if (text != entries.at(pos))
            snapshot();
    }
};

TEST_F(HistoryFixture, LongRandomRunsMatchAModelOfWholeCopies)
{
    const QStringList starts = {
        manyLines(30),
        QStringLiteral("<p>\n<b>lf</b>\n</p>\n"),
        QStringLiteral("a\rb\r\nc\nd\r\n\re") + QChar(0x00A0),
        // Longer than the control shows in one piece.
        QString(ExactTextEdit::kLongestShownLine * 2 + 300, QChar(u'w')) + "\r\n<p>end</p>",
        QString(),
    };
    const QStringList pieces = {"<br>", "\r\n", "x\ny", "\r", "<p>\r\n</p>", "", "\u00a0", "\n"};
    std::mt19937 rng(2024);
    const auto random = [&rng](int n) {
        return n > 0 ? int(std::uniform_int_distribution<int>(0, n - 1)(rng)) : 0;
    };
    const auto endingBefore
        = [](const QString& t, int c) { return (c >= 2 && t.mid(c - 2, 2) == "\r\n") ? 2 : 1; };
    const auto endingAfter = [](const QString& t, int c) { return t.mid(c, 2) == "\r\n" ? 2 : 1; };

    for (const QString& start : starts) {
        SCOPED_TRACE(testing::Message() << "start " << start.left(40).toStdString());
        workspace().addDocument("page.htm", start);
        Model m{start, {start}, 0};
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            if (random(3) == 0)
                editor()->setCaretPosition(random(int(m.text.size()) + 1));
            const int c = editor()->caretPosition();
            const int action = random(12);
            switch (action) {
            case 0:
            case 1: { // a letter typed, over the selection if there is one
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                QTest::keyClick(editor(), Qt::Key_Z);
                m.text.replace(s, e - s, "z");
                m.keyReleased();
                break;
            }
            case 2: {
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                QTest::keyClick(editor(), Qt::Key_Backspace);
                if (s < e)
                    m.text.remove(s, e - s);
                else if (c > 0)
                    m.text.remove(c - endingBefore(m.text, c), endingBefore(m.text, c));
                m.keyReleased();
                break;
            }
            case 3:
                if (editor()->textCursor().hasSelection())
                    editor()->setCaretPosition(c);
                QTest::keyClick(editor(), Qt::Key_Delete);
                if (c < m.text.size())
                    m.text.remove(c, endingAfter(m.text, c));
                m.keyReleased();
                break;
            case 4: {
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                const QString br = editor()->typedLineBreak();
                QTest::keyClick(editor(), Qt::Key_Return);
                m.text.replace(s, e - s, br);
                m.keyReleased();
                break;
            }
            case 5: // a caret move records nothing
                QTest::keyClick(editor(), Qt::Key_Right);
                m.keyReleased();
                break;
            case 6:
            case 7: {
                const bool undo = action == 6;
                window->command(undo ? commands::kUndo : commands::kRedo)->trigger();
                const bool end = undo ? m.pos == 0 : m.pos == m.entries.size() - 1;
                m.pos = std::clamp(m.pos + (undo ? -1 : 1), 0, int(m.entries.size()) - 1);
                const bool same = m.text == m.entries.at(m.pos);
                m.text = m.entries.at(m.pos);
                if (same) { // nothing changed, so the caret did not move
                    ASSERT_EQ(editor()->caretPosition(), c);
                }
                ASSERT_EQ(undoButton(), !undo || m.pos > 0);
                ASSERT_EQ(redoButton(), undo || !end);
                break;
            }
            case 8: { // menu Cut: no snapshot
                editor()->selectRange(c, c + random(12));
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                window->command(commands::kCut)->trigger();
                ASSERT_EQ(platform.clipboard.m_text, m.text.mid(s, e - s));
                m.text.remove(s, e - s);
                break;
            }
            case 9: { // menu Paste: no snapshot
                if (random(2) == 0)
                    platform.clipboard.m_text = pieces.at(random(int(pieces.size())));
                editor()->selectRange(c, c + random(3));
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                window->command(commands::kPaste)->trigger();
                m.text.replace(s, e - s, platform.clipboard.m_text);
                break;
            }
            case 10:
            case 11: { // an insert, recorded
                editor()->selectRange(c, c + random(4));
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                const QString piece = pieces.at(random(int(pieces.size())));
                target->insertSnippet(piece, kTagColor);
                target->markChanged();
                m.text.replace(s, e - s, piece);
                m.snapshot();
                break;
            }
            }
            ASSERT_EQ(editor()->wholeText(), m.text) << "action " << action;
            ASSERT_EQ(editor()->textFromBlocks(), m.text) << "action " << action;
            ASSERT_EQ(workspace().history().lastIndex(), m.entries.size() - 1);
            ASSERT_EQ(workspace().history().position(), m.pos);
            if (step % 100 == 99) {
                for (int i = 0; i < m.entries.size(); ++i)
                    ASSERT_EQ(workspace().historyEntry(i), m.entries.at(i)) << "entry " << i;
            }
        }
    }
}
