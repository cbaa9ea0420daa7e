/*
 * Checks that the plain-text editor control keeps every character exactly. Text read back must
 * match what was set or typed, with CR, LF and CR LF line ends kept as given, offsets counting
 * each line-end character, and edits reported as changes that replay from the old text to the new.
 * Most tests set text with setWholeText and act through selectRange, setCaretPosition,
 * setSelectedExactText, writeChanges, simulated keys or drops. They then compare wholeText and
 * textFromBlocks, the text rebuilt from the document's lines, against an expected string or a
 * plain QString model edited in step. One random edit loop runs with and without a syntax
 * highlighter attached. Other tests cover long lines cut into display pieces, large mixed
 * documents and the editor window's coloured inserts.
 */
#include "editor/exacttextedit.h"
#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "editor/syntaxhighlighter.h"
#include "workspace/fileio.h"
#include "text/textcodec.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <random>

using namespace pagewick;

namespace {

QStringList fixtureTexts()
{
    // Collects every .htm and .txt file in the test data directory, decoded as documents are
    // decoded on opening. Two made-up strings are added: one holding the Unicode paragraph and
    // line separators, and one starting with a noncharacter and ending in CR LF.
    QStringList texts;
    const QDir data(QStringLiteral(PAGEWICK_TEST_DATA));
    for (const QString& name : data.entryList({"*.htm", "*.txt"}, QDir::Files))
        texts << decodeDocument(*readWholeFile(data.filePath(name)).bytes).text;
    texts << QStringLiteral("a\u2029b\u2028c") << QString(QChar(0xFDD0)) + "x\r\n";
    return texts;
}

} // namespace

TEST(ExactTextEdit, EveryFixtureComesOutExactlyAsItWentIn)
{
    ExactTextEdit edit;
    const QStringList texts = fixtureTexts();
    // Two texts are added by hand, so at least ten means at least eight data files were found; a
    // missing data directory fails here instead of passing on nothing.
    ASSERT_GE(texts.size(), 10);
    for (const QString& text : texts) {
        edit.setWholeText(text);
        EXPECT_EQ(edit.wholeText(), text) << text.toStdString();
        // The whole range selected reads back the same, through the slow path too.
        edit.selectRange(0, int(text.size()));
        EXPECT_EQ(edit.selectedExactText(), text) << text.toStdString();
        // Offsets are in UTF-16 units of the exact text, so the end of a whole-text selection
        // equals its QString size.
        EXPECT_EQ(edit.selectionEndOffset(), text.size());
    }
}

TEST(ExactTextEdit, OffsetsCountALineEndAsItsOwnCharacters)
{
    struct Case {
        QString text;
        int start, end;
        QString selected;
    } cases[] = {
        {"ab\r\ncd\r\nef", 4, 6, "cd"},   {"ab\r\ncd\r\nef", 1, 5, "b\r\nc"},
        {"ab\ncd\nef", 3, 7, "cd\ne"},    {"ab\rcd\r\nef\ngh", 5, 11, "\r\nef\ng"},
        {"ab\rcd\r\nef\ngh", 3, 5, "cd"}, {"a\u00a0b\r\n\u00a0", 1, 5, "\u00a0b\r\n"},
    };
    ExactTextEdit edit;
    for (const Case& c : cases) {
        edit.setWholeText(c.text);
        edit.selectRange(c.start, c.end);
        EXPECT_EQ(edit.selectedExactText(), c.selected) << c.text.toStdString();
        EXPECT_EQ(edit.selectionStartOffset(), c.start);
        EXPECT_EQ(edit.selectionEndOffset(), c.end);
        edit.setCaretPosition(c.end);
        EXPECT_EQ(edit.caretPosition(), c.end);
    }
}

TEST(ExactTextEdit, InsertingKeepsTheLineEndsTheTextCarries)
{
    struct Case {
        QString text;
        int start, end;
        QString insert;
        QString expected;
        int caretAfter;
    } cases[] = {
        {"abc", 0, 0, "<br>", "<br>abc", 4},
        {"abc", 1, 2, "<br>", "a<br>c", 5},
        {"l1\nl2\nl3", 3, 3, "x\r\ny\r\n", "l1\nx\r\ny\r\nl2\nl3", 9},
        {"l1\r\nl2\rl3", 2, 6, "-", "l1-\rl3", 3},
        {"l1\r\nl2\rl3", 0, 9, "", "", 0},
        {"end\r\n", 5, 5, "<p>\r\n</p>", "end\r\n<p>\r\n</p>", 14},
    };
    ExactTextEdit edit;
    for (const Case& c : cases) {
        edit.setWholeText(c.text);
        edit.selectRange(c.start, c.end);
        edit.setSelectedExactText(c.insert);
        EXPECT_EQ(edit.wholeText(), c.expected) << c.text.toStdString();
        EXPECT_EQ(edit.caretPosition(), c.caretAfter) << c.text.toStdString();
        // After an insert the selection has collapsed to a caret behind the inserted text.
        EXPECT_TRUE(edit.selectedExactText().isEmpty());
    }
}

TEST(ExactTextEdit, EnterTypesTheDocumentsOwnLineBreak)
{
    ExactTextEdit edit;
    struct Case {
        QString text;
        QString expected;
    } cases[] = {{"ab\ncd", "a\nb\ncd"},
                 {"ab\r\ncd", "a\r\nb\r\ncd"},
                 {"ab", "a\r\nb"},
                 {"ab\ncd\r\n", "a\r\nb\ncd\r\n"}};
    for (const Case& c : cases) {
        edit.setWholeText(c.text);
        edit.setCaretPosition(1);
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(edit.wholeText(), c.expected) << c.text.toStdString();
    }
    edit.setWholeText("xy");
    edit.setCaretPosition(1);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    // Shift+Return writes a real line end too, here CR LF for a text with none.
    EXPECT_EQ(edit.wholeText(), "x\r\ny");
}

// A lone CR and an LF that meet when the line between them is emptied by a key read back as
// one CR LF, so they are one line end in the control too: typing goes before it, never between
// its CR and its LF, and the document is all CR LF.
TEST(ExactTextEdit, EmptyingTheLineBetweenACrAndAnLfLeavesOneCrLf)
{
    struct Case {
        QString text;
        int caret;
        Qt::Key key;
    } cases[] = {
        {"a\rb\nc", 2, Qt::Key_Delete},
        {"a\rb\nc", 3, Qt::Key_Backspace},
    };
    ExactTextEdit edit;
    for (const Case& c : cases) {
        edit.setWholeText(c.text);
        edit.setCaretPosition(c.caret);
        QTest::keyClick(&edit, c.key);
        QTest::keyClicks(&edit, "X");
        EXPECT_EQ(edit.wholeText(), "aX\r\nc") << c.key;
        EXPECT_EQ(edit.textFromBlocks(), "aX\r\nc") << c.key;
        EXPECT_EQ(edit.document()->blockCount(), 2) << c.key;
        EXPECT_EQ(edit.lineEnds(), LineEnds::CrLf) << c.key;
    }
}

TEST(ExactTextEdit, TypingNextToUnusualCharactersKeepsThem)
{
    ExactTextEdit edit;
    // The text holds a no-break space, a NUL and a lone CR; typing at the end may add only the
    // "z".
    const QString text = QStringLiteral("a\u00a0b") + QChar(0) + "c\rd";
    edit.setWholeText(text);
    edit.setCaretPosition(int(text.size()));
    QTest::keyClicks(&edit, "z");
    EXPECT_EQ(edit.wholeText(), text + "z");
}

TEST(ExactTextEdit, CopyAndPasteOfTheControlCarryExactCharacters)
{
    ExactTextEdit edit;
    edit.show();
    edit.setWholeText("one\rtwo\r\nthree");
    // An end offset inside a CR LF stops before it; one past it takes it whole.
    edit.selectRange(2, 8);
    // In "one\rtwo\r\nthree" offset 7 is the CR and 8 the LF, so an end of 8 falls inside the CR
    // LF and the selection is 2 to 7.
    EXPECT_EQ(edit.selectedExactText(), "e\rtwo");
    edit.selectRange(2, 9);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C goes through the application's real clipboard, which must receive the CR LF whole.
    EXPECT_EQ(QApplication::clipboard()->text(), "e\rtwo\r\n");
    edit.setCaretPosition(0);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.wholeText(), "e\rtwo\r\none\rtwo\r\nthree");
}

// Text dragged in from elsewhere goes in with exactly its own line ends, where it was dropped,
// and the changes reported lead from the text before to the text after.
TEST(ExactTextEdit, DroppedTextKeepsItsLineEndsAndIsReported)
{
    const struct {
        const char* name;
        QString text;
        int at; // offset dropped on
        QString dropped;
        QString after;
    } cases[] = {
        {"one line into the first", "ab\r\ncd", 1, "XY", "aXYb\r\ncd"},
        {"lines into CR LF text", "ab\r\ncd", 4, "1\n2\r3", "ab\r\n1\n2\r3cd"},
        {"a CR LF behind a lone CR", "ab\rcd", 3, "\r\nz", "ab\r\r\nzcd"},
        {"an LF after a lone CR", "ab\r", 3, "\nq", "ab\r\nq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExactTextEdit edit;
        edit.resize(400, 200);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.setWholeText(c.text);
        (void)edit.takeChanges();
        // Applying each batch the signal emits, in turn, to a copy of the starting text checks
        // that the signal carries the same changes as changes().
        QString toldReplayed = c.text;
        QObject::connect(&edit, &ExactTextEdit::exactTextEdited,
                         [&](const TextChanges& changes) { changes.applyTo(toldReplayed); });
        QTextCursor where(edit.document());
        where.setPosition(edit.toQtPos(c.at));
        const QPoint point = edit.cursorRect(where).center();
        QMimeData data;
        data.setText(c.dropped);
        // Enter, move and drop are sent to the viewport in that order, as a real drag delivers
        // them.
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(edit.wholeText(), c.after);
        EXPECT_EQ(edit.textFromBlocks(), c.after);
        // The caret stands just behind the dropped text.
        EXPECT_EQ(edit.caretPosition(), c.at + c.dropped.size());
        QString replayed = c.text;
        edit.changes().applyTo(replayed);
        EXPECT_EQ(replayed, c.after);
        EXPECT_EQ(toldReplayed, c.after);
    }
}

TEST(ExactTextEdit, KeyReleaseAndSpaceAreReported)
{
    ExactTextEdit edit;
    QSignalSpy released(&edit, &ExactTextEdit::keyReleased);
    QSignalSpy space(&edit, &ExactTextEdit::spacePressed);
    QTest::keyClick(&edit, Qt::Key_A);
    QTest::keyClick(&edit, Qt::Key_Space, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Left);
    // Releasing Shift counts as a key release too.
    EXPECT_EQ(released.count(), 4);
    EXPECT_EQ(space.count(), 1);
    // Shift+Space still types a space, and Left only moves the caret.
    EXPECT_EQ(edit.wholeText(), "a ");
}

TEST(EditorWindowTest, InsertSnippetColoursTheInsertAndTypesOnInBlack)
{
    EditorWindow window;
    window.editor->setWholeText("abc");
    window.editor->setCaretPosition(1);
    window.insertSnippet("<br>", kTagColor);
    EXPECT_EQ(window.editor->wholeText(), "a<br>bc");
    EXPECT_EQ(window.editor->caretPosition(), 5);
    QTextCursor c(window.editor->document());
    // A QTextCursor's charFormat is that of the character before its position, so position 2 reads
    // "<", the first inserted character. Position 6 below reads the typed "x".
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), kTagColor);
    QTest::keyClicks(window.editor, "x");
    EXPECT_EQ(window.editor->wholeText(), "a<br>xbc");
    c.setPosition(6);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::black));
    EXPECT_EQ(window.fileLabel->toolTip(), "File name and path");
    EXPECT_EQ(window.previousButton->toolTip(), "Previous file");
    EXPECT_EQ(window.nextButton->toolTip(), "Next file");
    EXPECT_EQ(window.closeButton->toolTip(), "Close file");
}

// Random edits, by keys and by commands, on documents of every line-end style: the text the
// control keeps, the text rebuilt from its lines and a plain model never part.
static void editAtRandomAgainstAModel(ExactTextEdit& edit)
{
    const QStringList starts = {"ab\r\ncd\r\nef", "ab\ncd\nef\n", "a\rb\r\nc\nd\r\n\re", "", "x",
                                // Shown in pieces: edits meet the soft breaks between them.
                                QString(ExactTextEdit::kLongestShownLine * 2 + 3, 'w') + "\r\nx"};
    const QStringList inserts = {"q", "\r\n", "1\n2", "\r", "<p>\r\n</p>", "", "\u00a0"};
    edit.show();
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed makes every run edit the same way.
    // random(n) gives 0 to n - 1, or 0 when n is not positive.
    const auto random = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return n > 0 ? int((seed >> 8) % std::uint32_t(n)) : 0;
    };
    // Backspace behind a CR LF removes both characters, so the model removes two there and one
    // elsewhere. The inserts hold no surrogate pairs, so one character is one unit.
    const auto endingBefore
        = [](const QString& t, int c) { return (c >= 2 && t.mid(c - 2, 2) == "\r\n") ? 2 : 1; };
    const auto endingAfter = [](const QString& t, int c) { return t.mid(c, 2) == "\r\n" ? 2 : 1; };
    for (const QString& start : starts) {
        edit.setWholeText(start);
        QString model = start;
        for (int step = 0; step < 150; ++step) {
            // The caret is read back because setCaretPosition stops before a CR LF when the offset
            // falls inside it; the model edits at the caret's real place.
            edit.setCaretPosition(random(int(model.size()) + 1));
            const int c = edit.caretPosition();
            switch (random(7)) {
            case 0:
                QTest::keyClicks(&edit, "z");
                model.insert(c, 'z');
                break;
            case 1:
                QTest::keyClick(&edit, Qt::Key_Backspace);
                if (c > 0)
                    model.remove(c - endingBefore(model, c), endingBefore(model, c));
                break;
            case 2:
                QTest::keyClick(&edit, Qt::Key_Delete);
                if (c < model.size())
                    model.remove(c, endingAfter(model, c));
                break;
            case 3: {
                // The break is read before Return, because the line ends already in the document
                // decide which break the key writes.
                const QString br = edit.typedLineBreak();
                QTest::keyClick(&edit, Qt::Key_Return);
                model.insert(c, br);
                break;
            }
            case 4: {
                edit.selectRange(c, c + random(6));
                // The ends are read back because the control adjusts them, for instance at the end
                // of the text or inside a CR LF.
                const int s = edit.selectionStartOffset(), e = edit.selectionEndOffset();
                const QString t = inserts[random(int(inserts.size()))];
                edit.setSelectedExactText(t);
                model.replace(s, e - s, t);
                break;
            }
            case 5: {
                edit.selectRange(c, c + 1 + random(8));
                const int s = edit.selectionStartOffset(), e = edit.selectionEndOffset();
                QTest::keyClick(&edit, Qt::Key_Backspace);
                if (s < e)
                    model.remove(s, e - s);
                else if (s > 0) // at the very end nothing was selected
                    model.remove(s - endingBefore(model, s), endingBefore(model, s));
                break;
            }
            case 6: // arrows move over line ends and soft breaks alike
                QTest::keyClick(&edit, random(2) ? Qt::Key_Left : Qt::Key_Right);
                QTest::keyClicks(&edit, "q");
                // The model inserts wherever the caret actually landed, so it follows the
                // control's arrow movement rather than predicting it.
                model.insert(edit.caretPosition() - 1, 'q');
                break;
            }
            // Both the kept text and the text rebuilt from the lines are checked after every step,
            // so a drift is caught at the step that caused it.
            ASSERT_EQ(edit.wholeText(), model)
                << "start " << start.toStdString() << " step " << step;
            ASSERT_EQ(edit.textFromBlocks(), model)
                << "start " << start.toStdString() << " step " << step;
        }
    }
}

TEST(ExactTextEdit, RandomEditsKeepTheTextInStepWithAModel)
{
    ExactTextEdit edit;
    editAtRandomAgainstAModel(edit);
}

// The highlighter keeps its state beside each line's ending, never in its place.
TEST(ExactTextEdit, RandomEditsKeepTheTextInStepWithSyntaxColoursOn)
{
    ExactTextEdit edit;
    SyntaxHighlighter highlighter(edit.document());
    editAtRandomAgainstAModel(edit);
}

TEST(ExactTextEdit, WrittenChangesNeverCutALineEndOrACharacterInTwo)
{
    const QString smile = QString::fromUtf16(u"\U0001F600");
    const QString grin = QString::fromUtf16(u"\U0001F601");
    // The caret stands after the written change.
    struct Case {
        QString text;
        qsizetype pos;
        QString removed, inserted;
        QString expected;
        int caret;
    } cases[] = {
        {"a\r\nb", 2, "\n", "", "a\rb", 2},
        {"a\r\nb", 1, "\r", "", "a\nb", 1},
        {"a\r\nb", 2, "", "x", "a\rx\nb", 3},
        {"a\rb", 2, "", "\n", "a\r\nb", 3},
        {"x" + smile + "y", 2, smile.right(1), grin.right(1), "x" + grin + "y", 3},
        {"ab\ncd", 1, "b\nc", "", "ad", 1},
    };
    ExactTextEdit edit;
    for (const Case& c : cases) {
        edit.setWholeText(c.text);
        // The caret starts at the end, so the expected caret shows that writeChanges moved it.
        edit.setCaretPosition(int(c.text.size()));
        (void)edit.takeChanges();
        TextChanges changes;
        changes.record(c.pos, c.removed, c.inserted);
        edit.writeChanges(changes);
        EXPECT_EQ(edit.wholeText(), c.expected) << c.text.toStdString();
        EXPECT_EQ(edit.textFromBlocks(), c.expected) << c.text.toStdString();
        EXPECT_EQ(edit.caretPosition(), c.caret) << c.text.toStdString();
        EXPECT_TRUE(edit.takeChanges().isEmpty()) << "written changes are not reported again";
    }
}

TEST(ExactTextEdit, ReportedChangesLeadFromTheTextBeforeToTheTextAfter)
{
    ExactTextEdit edit;
    edit.show();
    const QString before = "one\r\ntwo\nthree";
    edit.setWholeText(before);
    (void)edit.takeChanges();
    edit.setCaretPosition(3);
    // Typing, Return, a replacement with CR LF text and Delete each add to the change log between
    // takeChanges calls.
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Return);
    edit.selectRange(8, 12);
    edit.setSelectedExactText("<p>\r\n</p>");
    edit.setCaretPosition(0);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QString replayed = before;
    edit.changes().applyTo(replayed);
    EXPECT_EQ(replayed, edit.wholeText());
    QString back = edit.wholeText();
    // takeChanges also empties the log; inverting the changes must lead from the text after back
    // to the text before.
    edit.takeChanges().inverted().applyTo(back);
    EXPECT_EQ(back, before);
}

TEST(ExactTextEdit, VeryLongLinesAreShownInPiecesAndReadBackWhole)
{
    constexpr int kPiece = ExactTextEdit::kLongestShownLine;
    // A minified page: one line of many pieces, a character of two halves on a cut.
    QString line;
    while (line.size() < 3 * kPiece + 100)
        line += QStringLiteral("<a href=\"#\">x</a>");
    // The emoji's two halves sit at line indexes kPiece - 1 and kPiece, on the first cut, which
    // steps back one so the first piece holds kPiece - 1 characters.
    line.insert(kPiece - 1, QString::fromUtf16(u"\U0001F600"));
    const QString text = "<html>\r\n" + line + "\r\n</html>";
    ExactTextEdit edit;
    edit.show();
    edit.setWholeText(text);
    // "<html>", at least four pieces of the long line and "</html>" make at least five blocks.
    EXPECT_GE(edit.document()->blockCount(), 5);
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        EXPECT_LE(b.length() - 1, kPiece);
    EXPECT_EQ(edit.wholeText(), text);
    EXPECT_EQ(edit.textFromBlocks(), text);

    // Offsets run on across the pieces. The first cut stepped back to keep the two halves
    // together, so the third piece starts one character early.
    const int cut = 8 + 2 * kPiece - 1;
    // Block 0 is "<html>", so block 3 is the third piece, and its start must read back as the
    // offset cut.
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(3)));
    ASSERT_EQ(edit.caretPosition(), cut);
    edit.selectRange(cut - 3, cut + 3);
    // A selection across the soft break reads back plain text, with no break between the pieces.
    EXPECT_EQ(edit.selectedExactText(), text.mid(cut - 3, 6));
    // Backspace at a piece's start and Delete at its end remove real characters.
    edit.setCaretPosition(cut);
    ASSERT_TRUE(edit.textCursor().atBlockStart());
    // The character removed is the last one of the second piece, at cut - 1.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QString model = text;
    model.remove(cut - 1, 1);
    EXPECT_EQ(edit.wholeText(), model);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Right);
    // Left then Right must bring the caret back to cut - 1, so Delete removes the next real
    // character and the caret stays put.
    QTest::keyClick(&edit, Qt::Key_Delete);
    model.remove(cut - 1, 1);
    EXPECT_EQ(edit.wholeText(), model);
    EXPECT_EQ(edit.caretPosition(), cut - 1);

    // Pasting a long line cuts it into pieces too.
    edit.setCaretPosition(0);
    // Inserting at offset 0 with an empty selection pastes the whole long line before the
    // document.
    edit.setSelectedExactText(line);
    model.insert(0, line);
    EXPECT_EQ(edit.wholeText(), model);
    EXPECT_EQ(edit.textFromBlocks(), model);
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        EXPECT_LE(b.length() - 1, kPiece + 1);
}

TEST(ExactTextEdit, OffsetsHoldOnLargeDocumentsWithMixedLineEnds)
{
    // Thousands of lines of mixed endings: the sums behind the offsets span many chunks, and
    // edits add and remove lines across them.
    QString model;
    for (int i = 0; i < 6000; ++i)
        model += QStringLiteral("l%1").arg(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r");
    ExactTextEdit edit;
    edit.setWholeText(model);
    // Fixed seeds keep the random offsets and edits the same on every run.
    std::mt19937 rng(5);
    const auto upTo
        = [&rng](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, n)(rng); };
    // The last insert adds 1500 lines in one edit.
    const QStringList inserts = {"", "x", "a\r\nb\nc\r", QString("\r\n").repeated(1500)};
    for (int n = 0; n < 60; ++n) {
        edit.selectRange(int(upTo(model.size())), int(upTo(model.size())));
        // The ends are read back because the control may move them, for instance off the middle of
        // a CR LF.
        const int s = edit.selectionStartOffset(), e = edit.selectionEndOffset();
        const QString with = inserts[n % inserts.size()];
        edit.setSelectedExactText(with);
        model.replace(s, e - s, with);
        for (int k = 0; k < 20; ++k) {
            const int offset = int(upTo(model.size()));
            edit.setCaretPosition(offset);
            const int c = edit.caretPosition();
            // Inside a CR LF the caret stops before it.
            ASSERT_TRUE(c == offset || (c == offset - 1 && model.mid(c, 2) == "\r\n"))
                << "offset " << offset << " caret " << c;
        }
    }
    EXPECT_EQ(edit.wholeText(), model);
    EXPECT_EQ(edit.textFromBlocks(), model);
}

TEST(ExactTextEdit, TypingPastTheRightEdgeKeepsTheCaretOnScreen)
{
    ExactTextEdit edit;
    // The control is narrow, so 150 typed characters run far past its right edge.
    edit.resize(300, 200);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setWholeText("<p>short</p>\r\n<p>");
    edit.setCaretPosition(int(edit.wholeText().size()));
    for (int n = 0; n < 150; ++n) {
        QTest::keyClick(&edit, Qt::Key_W);
        const QRect caret = edit.cursorRect();
        // The caret's centre must stay inside the viewport after every key, so horizontal
        // scrolling keeps up with the typing.
        ASSERT_TRUE(edit.viewport()->rect().contains(caret.center())) << "after key " << n;
    }
    EXPECT_TRUE(edit.wholeText().endsWith(QString(150, 'w')));
}
