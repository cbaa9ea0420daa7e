// The document under the edit control, without a control: its text, offsets and edits.
#include "editor/textdocument.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <random>

using namespace pagewick;

namespace {

const QString kSmile = QString::fromUtf16(u"\U0001F600");

// Texts whose line ends the QTextDocument alone would lose or change.
QStringList unusualTexts()
{
    QString longLine(TextDocument::kLongestShownLine * 2 + 5, QLatin1Char('w'));
    longLine.insert(TextDocument::kLongestShownLine - 1, kSmile); // across the first cut
    return {
        "",
        "a\r\nb\r\n",
        "a\nb\n",
        "a\rb\r",
        "a\rb\r\nc\nd",
        "\r\n\r\n\n\r\r",
        "a\u2029b\u2028c",
        "\uFDD0x\uFDD1y\r\n",
        "nb\u00a0sp\u00a0\r\n\u00a0",
        QString("x") + QChar(0) + "y\r",
        "<p>\r\n" + longLine + "\r\n</p>",
        longLine,
    };
}

} // namespace

TEST(TextDocument, TextComesBackExactlyWholeAndInPieces)
{
    TextDocument doc;
    for (const QString& text : unusualTexts()) {
        doc.setWholeText(text);
        const std::string name = text.left(40).toStdString();
        // As loaded, and read from the lines once an edit has let the loaded text go (a letter
        // typed at the start and taken back).
        for (const bool edited : {false, true}) {
            if (edited) {
                QTextCursor c(doc.document());
                doc.replace(c, "X", QTextCharFormat());
                c.setPosition(0);
                c.setPosition(1, QTextCursor::KeepAnchor);
                doc.replace(c, "", QTextCharFormat());
            }
            EXPECT_EQ(doc.wholeText(), text) << name << edited;
            EXPECT_EQ(doc.textFromBlocks(), text) << name;
            EXPECT_EQ(doc.length(), text.size()) << name;
            for (qsizetype at = 0; at < text.size(); at += 1 + text.size() / 101)
                ASSERT_EQ(doc.at(at), text[at]) << name << ' ' << at;
            EXPECT_EQ(doc.at(text.size()), QChar()) << name;
            // Every range by offsets, across line ends, soft breaks and the halves of a
            // character.
            for (qsizetype a = 0; a <= text.size(); a += 1 + text.size() / 97)
                for (qsizetype b = a; b <= text.size(); b += 1 + text.size() / 89)
                    ASSERT_EQ(doc.text(a, b), text.mid(a, b - a))
                        << name << ' ' << a << ' ' << b << ' ' << edited;
        }
        for (QTextBlock b = doc.document()->begin(); b.isValid(); b = b.next())
            EXPECT_LE(b.length() - 1, TextDocument::kLongestShownLine) << name;
    }
}

TEST(TextDocument, ALoadedTextIsSharedUntilTheFirstEditAndRebuiltAfterIt)
{
    TextDocument doc;
    QSignalSpy letGo(&doc, &TextDocument::sharedTextAboutToChange);
    const QString text = "one\r\ntwo\rthree\n";
    doc.setWholeText(text);
    EXPECT_EQ(doc.wholeText().constData(), text.constData()) << "no copy while nothing changed";
    QTextCursor c(doc.document());
    c.setPosition(1);
    doc.replace(c, "X", QTextCharFormat());
    EXPECT_EQ(letGo.count(), 1);
    const QString edited = doc.wholeText();
    EXPECT_EQ(edited, "oXne\r\ntwo\rthree\n");
    EXPECT_NE(edited.constData(), text.constData());
    doc.replace(c, "Y", QTextCharFormat());
    EXPECT_EQ(letGo.count(), 2) << "the text read whole since the last edit may be held";
    doc.replace(c, "Z", QTextCharFormat());
    EXPECT_EQ(letGo.count(), 2) << "nobody read it since";
    EXPECT_EQ(doc.wholeText(), "oXYZne\r\ntwo\rthree\n");
}

TEST(TextDocument, OffsetsAndPositionsMapBothWays)
{
    TextDocument doc;
    for (const QString& text : unusualTexts()) {
        doc.setWholeText(text);
        const std::string name = text.left(40).toStdString();
        for (qsizetype k = 0; k <= text.size(); ++k) {
            const qsizetype back = doc.offsetAt(doc.positionAt(k));
            const bool insideCrLf
                = k > 0 && k < text.size() && text[k - 1] == u'\r' && text[k] == u'\n';
            ASSERT_TRUE(back == k || (insideCrLf && back == k - 1))
                << name << " offset " << k << " came back as " << back;
        }
        EXPECT_EQ(doc.offsetAt(doc.document()->characterCount() - 1), text.size()) << name;
    }
}

TEST(TextDocument, LineEndsAndTheTypedBreakFollowTheText)
{
    struct Case {
        QString text;
        LineEnds ends;
        QString typed;
    } cases[] = {
        {"a\r\nb", LineEnds::CrLf, "\r\n"},
        {"a\nb\n", LineEnds::Lf, "\n"},
        {"a\rb", LineEnds::Cr, "\r\n"},
        {"a\r\nb\nc", LineEnds::Mixed, "\r\n"},
        {"a\u2029b", LineEnds::Mixed, "\r\n"},
        {"one line", LineEnds::CrLf, "\r\n"},
        // Soft breaks of a long line are no line end.
        {QString(TextDocument::kLongestShownLine * 3, 'w') + "\nx\n", LineEnds::Lf, "\n"},
    };
    TextDocument doc;
    for (const Case& c : cases) {
        doc.setWholeText(c.text);
        EXPECT_EQ(doc.lineEnds(), c.ends) << c.text.left(20).toStdString();
        EXPECT_EQ(doc.typedLineBreak(), c.typed) << c.text.left(20).toStdString();
    }
}

// The control's own edits (typing, Backspace, Delete) reach the document only once made: the
// lines read before them give the characters removed.
TEST(TextDocument, EditsOfTheControlAreRecordedWithWhatTheyRemoved)
{
    struct Case {
        QString text;
        qsizetype start, end; // the selection, in exact offsets
        QString typed;        // what the control puts in its place; empty: a Delete
        bool deleteNext;      // with nothing selected, Delete takes the next character
        QString expected;
        int blocks;
    } cases[] = {
        {"ab\r\ncd", 1, 1, "x", false, "axb\r\ncd", 2},
        {"ab\r\ncd", 1, 5, "", false, "ad", 1},
        {"ab\r\ncd", 2, 2, "", true, "abcd", 1},
        {"a\u00a0b\r\nc", 1, 2, "_", false, "a_b\r\nc", 2},
        // Emptying the line between a lone CR and an LF leaves one CR LF, and one line end.
        {"a\rb\nc", 2, 2, "", true, "a\r\nc", 2},
        {"a\rb\nc", 2, 3, "", false, "a\r\nc", 2},
        // Delete at the start of a long line's second piece takes a real character.
        {QString(TextDocument::kLongestShownLine + 100, 'w') + "\r\nz",
         TextDocument::kLongestShownLine, TextDocument::kLongestShownLine, "", true,
         QString(TextDocument::kLongestShownLine + 99, 'w') + "\r\nz", 3},
    };
    TextDocument doc;
    for (const Case& c : cases) {
        doc.setWholeText(c.text);
        (void)doc.takeChanges();
        QTextCursor cursor(doc.document());
        cursor.setPosition(doc.positionAt(c.start));
        cursor.setPosition(doc.positionAt(c.end), QTextCursor::KeepAnchor);
        doc.expectEditAt(cursor);
        if (!c.typed.isEmpty())
            cursor.insertText(c.typed);
        else if (c.deleteNext)
            cursor.deleteChar();
        else
            cursor.removeSelectedText();
        const std::string name = c.text.left(20).toStdString();
        EXPECT_EQ(doc.wholeText(), c.expected) << name;
        EXPECT_EQ(doc.textFromBlocks(), c.expected) << name;
        EXPECT_EQ(doc.document()->blockCount(), c.blocks) << name;
        QString replayed = c.text;
        doc.changes().applyTo(replayed);
        EXPECT_EQ(replayed, c.expected) << name;
        QString back = c.expected;
        doc.takeChanges().inverted().applyTo(back);
        EXPECT_EQ(back, c.text) << name;
    }
}

TEST(TextDocument, FormattingIsNoChangeOfTheText)
{
    TextDocument doc;
    doc.setWholeText("<b>bold</b>\r\nplain");
    (void)doc.takeChanges();
    QTextCursor c(doc.document());
    c.setPosition(2);
    c.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    c.mergeCharFormat(red);
    EXPECT_TRUE(doc.changes().isEmpty());
    EXPECT_EQ(doc.wholeText(), "<b>bold</b>\r\nplain");
}

TEST(TextDocument, WrittenRangesNeverCutALineEndOrACharacterInTwo)
{
    struct Case {
        QString text;
        qsizetype start, end;
        QString with;
        QString expected;
    } cases[] = {
        {"a\r\nb", 2, 3, "", "a\rb"},
        {"a\r\nb", 1, 2, "", "a\nb"},
        {"a\r\nb", 2, 2, "x", "a\rx\nb"},
        {"a\rb", 2, 2, "\n", "a\r\nb"},
        {"x" + kSmile + "y", 2, 3, QString(QChar(0xDE01)),
         "x" + QString::fromUtf16(u"\U0001F601") + "y"},
        {"ab\ncd", 1, 4, "", "ad"},
        {"ab\ncd", 2, 3, "\u2029", "ab\u2029cd"},
    };
    TextDocument doc;
    for (const Case& c : cases) {
        doc.setWholeText(c.text);
        (void)doc.takeChanges();
        doc.replaceRange(c.start, c.end, c.with);
        const std::string name = c.text.toStdString();
        EXPECT_EQ(doc.wholeText(), c.expected) << name;
        EXPECT_EQ(doc.textFromBlocks(), c.expected) << name;
        QString replayed = c.text;
        doc.changes().applyTo(replayed);
        EXPECT_EQ(replayed, c.expected) << name;
    }
}

TEST(TextDocument, WrittenChangesMoveTheCaretWhereTheTextChanged)
{
    TextDocument doc;
    QSignalSpy written(&doc, &TextDocument::changesWritten);
    doc.setWholeText("one two three");
    (void)doc.takeChanges();
    TextChanges changes;
    changes.record(4, "two", "2");
    changes.record(6, "three", "3");
    doc.writeChanges(changes);
    EXPECT_EQ(doc.wholeText(), "one 2 3");
    EXPECT_TRUE(doc.takeChanges().isEmpty()) << "written changes are not reported again";
    TextChanges same;
    same.record(0, "o", "o");
    doc.writeChanges(same);
    ASSERT_EQ(written.count(), 2);
    EXPECT_EQ(written.at(0).at(0).value<qsizetype>(), 5);
    EXPECT_EQ(written.at(1).at(0).value<qsizetype>(), -1) << "nothing changed: the caret stays";
}

// Whoever hears of an edit reads the text around it at once (the problems move, the spelling
// looks again): what it reads must already be the text after the edit.
TEST(TextDocument, EditsAreToldOnceTheTextHoldsThem)
{
    TextDocument doc;
    const QString before = "one\r\ntwo\rthree\nfour";
    doc.setWholeText(before);
    (void)doc.takeChanges();
    QString replayed = before;
    QStringList mismatches;
    QObject::connect(&doc, &TextDocument::exactTextEdited, [&](const TextChanges& changes) {
        changes.applyTo(replayed);
        if (doc.text(0, doc.length()) != replayed || doc.length() != replayed.size())
            mismatches << doc.text(0, doc.length());
    });
    QTextCursor c(doc.document());
    c.setPosition(doc.positionAt(3));
    c.setPosition(doc.positionAt(9), QTextCursor::KeepAnchor);
    doc.replace(c, "\r\nX\r", QTextCharFormat());
    doc.replaceRange(0, 2, "\n");
    TextChanges batch;
    batch.record(2, "\r\n", "-");
    batch.record(4, "", "\r\n\r\n");
    doc.makeChanges(batch);
    // The control's own edit, announced first as the view does.
    c.setPosition(doc.positionAt(doc.length() - 2));
    doc.expectEditAt(c);
    c.deletePreviousChar();
    doc.writeChanges(doc.changes().inverted());
    EXPECT_EQ(replayed, doc.wholeText());
    EXPECT_EQ(replayed, before);
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(" | ").toStdString();
}

// The editing assistance reads the stretch around the caret again and again, and the document
// keeps what it read last: after every kind of edit, before, inside or after the stretch kept,
// a read gives the text as it now is.
TEST(TextDocument, ReadsGiveTheTextAsItIsAfterEveryEdit)
{
    TextDocument doc;
    // Line ends of every kind first, then more than a kept stretch takes edits in; halfway,
    // the whole text is put in again, shorter.
    const QString start = QStringLiteral("<p>one\r\ntwo\rthree\nfour\r\n") + QString(300, 'w')
        + "\r\n</p>\u2029x\r\n" + QString(TextDocument::kKeptTailEdited + 99, 'z');
    doc.setWholeText(start);
    std::mt19937 random(7);
    const auto pick = [&](qsizetype below) {
        return below <= 0 ? 0 : qsizetype(random() % std::uint32_t(below));
    };
    const QStringList typed{"a", "\r", "\n", "\r\n", "<b>", "\u2029", ""};
    QString scratch;
    for (int step = 0; step < 400; ++step) {
        if (step == 200) {
            (void)doc.read(0, doc.length(), scratch);
            doc.setWholeText(start.mid(20));
        }
        const qsizetype size = doc.length();
        // A read somewhere, so that a stretch is kept where the next edit may fall.
        // Half of the reads and edits among the line ends.
        const auto place = [&](qsizetype below) {
            return pick(step % 2 ? std::min<qsizetype>(below, 400) : below);
        };
        const qsizetype from = place(size);
        const qsizetype count = pick(size - from + 1);
        (void)doc.read(from, count, scratch);
        const qsizetype start = place(size + 1);
        const qsizetype end = std::min(size, start + pick(4));
        QTextCursor cursor(doc.document());
        cursor.setPosition(doc.positionAt(start));
        cursor.setPosition(doc.positionAt(end), QTextCursor::KeepAnchor);
        const QString text = typed[pick(typed.size())];
        if (step % 3 == 0) {
            doc.replaceRange(start, end, text); // an edit of the program's
        } else {
            doc.expectEditAt(cursor); // the control's own
            if (!text.isEmpty())
                cursor.insertText(text);
            else if (cursor.hasSelection())
                cursor.removeSelectedText();
            else
                cursor.deleteChar();
        }
        const QString now = doc.textFromBlocks();
        ASSERT_EQ(doc.length(), now.size()) << step;
        for (const auto& [a, b] : {std::pair{from - 8, from + count + 8},
                                   std::pair{start - 3, start + 3}}) {
            const qsizetype at = std::clamp<qsizetype>(a, 0, now.size());
            const qsizetype to = std::clamp<qsizetype>(b, at, now.size());
            ASSERT_EQ(doc.read(at, to - at, scratch).toString(), now.mid(at, to - at))
                << "step " << step << " [" << at << ", " << to << ")";
        }
    }
}
