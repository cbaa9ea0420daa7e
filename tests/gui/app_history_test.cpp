// Undo and Redo through the real main window, against a plain model that keeps a whole copy of
// every snapshot: long random runs of typing, Undo, Redo, menu Cut and Paste and inserts.

#include "editor/markuptarget.h"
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

TEST_F(HistoryFixture, UndoAndRedoPutTheCaretAtTheStartAsWritingTheWholeTextDid)
{
    const QString text = manyLines(400);
    workspace().addDocument("page.htm", text);
    editor()->setCaretPosition(int(text.size()) - 20);
    editor()->ensureCursorVisible();
    QTest::keyClicks(editor(), "ab");
    ASSERT_GT(editor()->verticalScrollBar()->value(), 0);

    window->command("undo")->trigger();
    EXPECT_EQ(editor()->wholeText(), text.left(text.size() - 20) + "a" + text.right(20));
    EXPECT_EQ(editor()->caretPosition(), 0);
    EXPECT_EQ(editor()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(editor()->selectedExactText().isEmpty());

    editor()->setCaretPosition(100);
    window->command("redo")->trigger();
    EXPECT_EQ(editor()->wholeText(), text.left(text.size() - 20) + "ab" + text.right(20));
    EXPECT_EQ(editor()->caretPosition(), 0);
    EXPECT_TRUE(workspace().current().changed());
}

TEST_F(HistoryFixture, UndoWithNothingToChangeStillMarksTheDocumentChanged)
{
    // Writing the entry runs the change handling even when it equals the text shown.
    QTest::keyClick(editor(), Qt::Key_Right); // a snapshot equal to entry 0
    workspace().current().setChanged(false);
    window->command("undo")->trigger();
    EXPECT_EQ(editor()->wholeText(), workspace().historyEntry(0));
    EXPECT_TRUE(workspace().current().changed());
    EXPECT_FALSE(undoButton());
    EXPECT_TRUE(redoButton());
}

TEST_F(HistoryFixture, TypingAfterSavingNeitherCopiesNorLosesTheText)
{
    // Saving stores the editor's text in the slot; the first key after it must not leave the
    // slot holding a second copy, and the next save stores the text typed.
    const QString page = dir.filePath("page.htm");
    workspace().addDocument(page, manyLines(50));
    window->command("save")->trigger();
    editor()->setCaretPosition(10);
    QTest::keyClicks(editor(), "xy");
    EXPECT_TRUE(workspace().current().text().isEmpty());
    window->command("save")->trigger();
    EXPECT_EQ(workspace().current().text(), editor()->wholeText());
    EXPECT_TRUE(workspace().current().text().startsWith(manyLines(1).left(10) + "xy"));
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
                m.snapshot();
                break;
            }
            case 2: {
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                QTest::keyClick(editor(), Qt::Key_Backspace);
                if (s < e)
                    m.text.remove(s, e - s);
                else if (c > 0)
                    m.text.remove(c - endingBefore(m.text, c), endingBefore(m.text, c));
                m.snapshot();
                break;
            }
            case 3:
                if (editor()->textCursor().hasSelection())
                    editor()->setCaretPosition(c);
                QTest::keyClick(editor(), Qt::Key_Delete);
                if (c < m.text.size())
                    m.text.remove(c, endingAfter(m.text, c));
                m.snapshot();
                break;
            case 4: {
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                const QString br = editor()->typedLineBreak();
                QTest::keyClick(editor(), Qt::Key_Return);
                m.text.replace(s, e - s, br);
                m.snapshot();
                break;
            }
            case 5: // a caret move records an unchanged snapshot
                QTest::keyClick(editor(), Qt::Key_Right);
                m.snapshot();
                break;
            case 6:
            case 7: {
                const bool undo = action == 6;
                window->command(undo ? "undo" : "redo")->trigger();
                const bool end = undo ? m.pos == 0 : m.pos == m.entries.size() - 1;
                m.pos = std::clamp(m.pos + (undo ? -1 : 1), 0, int(m.entries.size()) - 1);
                m.text = m.entries.at(m.pos);
                ASSERT_EQ(editor()->caretPosition(), 0);
                ASSERT_EQ(undoButton(), !undo || m.pos > 0);
                ASSERT_EQ(redoButton(), undo || !end);
                break;
            }
            case 8: { // menu Cut: no snapshot
                editor()->selectRange(c, c + random(12));
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                window->command("cut")->trigger();
                ASSERT_EQ(platform.clipboard.m_text, m.text.mid(s, e - s));
                m.text.remove(s, e - s);
                break;
            }
            case 9: { // menu Paste: no snapshot
                if (random(2) == 0)
                    platform.clipboard.m_text = pieces.at(random(int(pieces.size())));
                editor()->selectRange(c, c + random(3));
                const int s = editor()->selectionStartOffset(), e = editor()->selectionEndOffset();
                window->command("paste")->trigger();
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
