/*
 * Tests TextChanges, a log of edits made through record. Randomised runs check four things: the
 * entries stay sorted and apart in the coordinates of the text before the edits, applyTo turns the
 * first text into the last, inverted turns it back, and trimmed still leads to the same text. A
 * split run then checks that append composes two logs. Fixed cases check what trimmed keeps, the
 * folding of consecutive typing into one change, and changesNothing telling from the log alone
 * whether the edits were all taken back.
 */
#include "text/textchanges.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using pagewick::TextChanges;

namespace pagewick {
// These are in the pagewick namespace so that gtest finds them by argument-dependent lookup when
// comparing and printing vectors of changes. Percent-encoding in PrintTo makes CR, LF and other
// invisible characters readable in failure output.
bool operator==(const TextChange& a, const TextChange& b)
{
    return a.pos == b.pos && a.removed == b.removed && a.inserted == b.inserted;
}
void PrintTo(const TextChange& c, std::ostream* out)
{
    const auto shown
        = [](const QString& s) { return s.toUtf8().toPercentEncoding().toStdString(); };
    *out << c.pos << " [" << shown(c.removed) << "] -> [" << shown(c.inserted) << ']';
}
} // namespace pagewick

namespace {

// Replaces length characters at pos with the text in with.
struct Edit {
    qsizetype pos;
    qsizetype length;
    QString with;
};

// An edit of text at a random place: mostly a few characters, now and then a long stretch.
Edit randomEdit(std::mt19937& rng, const QString& text)
{
    const auto upTo = [&rng](qsizetype n) {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n, 0))(rng);
    };
    const qsizetype pos = upTo(text.size());
    // The removal is clipped to the characters left after pos and is up to 60 long one time in
    // eight, otherwise up to 3.
    const qsizetype length = upTo(std::min<qsizetype>(rng() % 8 == 0 ? 60 : 3, text.size() - pos));
    QString with;
    for (qsizetype n = upTo(rng() % 8 == 0 ? 40 : 3); n > 0; --n)
        with.append(QChar(u"ab\r\nxy<>"[rng() % 8]));
    return {pos, length, with};
}

} // namespace

TEST(TextChanges, RecordedEditsLeadFromTheFirstTextToTheLastAndBack)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        // The original is 0 to 199 dots, a character the edits never insert.
        const QString original = QString(int(rng() % 200), QChar(u'.'));
        QString text = original;
        TextChanges changes;
        QString halfway;
        TextChanges secondHalf;
        const int edits = 1 + int(rng() % 60);
        for (int n = 0; n < edits; ++n) {
            // halfway is taken before edit edits / 2, which is the first edit secondHalf records,
            // so secondHalf leads from halfway to the final text.
            if (n == edits / 2)
                halfway = text;
            const Edit e = randomEdit(rng, text);
            // The removed text is read from the text as it stands before the replace, so record
            // sees each edit in current coordinates.
            changes.record(e.pos, text.mid(e.pos, e.length), e.with);
            if (n >= edits / 2)
                secondHalf.record(e.pos, text.mid(e.pos, e.length), e.with);
            text.replace(e.pos, e.length, e.with);
        }
        // Sorted and apart, in the coordinates of the text before.
        for (std::size_t i = 1; i < changes.changes().size(); ++i) {
            const auto& a = changes.changes()[i - 1];
            // Strictly less: one entry ends before the next starts, so two entries never overlap
            // or touch.
            ASSERT_LT(a.pos + a.removed.size(), changes.changes()[i].pos);
        }
        QString forward = original;
        changes.applyTo(forward);
        ASSERT_EQ(forward, text);
        QString back = text;
        changes.inverted().applyTo(back);
        ASSERT_EQ(back, original);

        QString trimmed = original;
        const TextChanges lean = changes.trimmed();
        lean.applyTo(trimmed);
        ASSERT_EQ(trimmed, text);
        for (const auto& c : lean.changes()) {
            ASSERT_FALSE(c.removed.isEmpty() && c.inserted.isEmpty());
            if (!c.removed.isEmpty() && !c.inserted.isEmpty()) {
                // A trimmed entry that both removes and inserts never shares its first or last
                // character, since trimming strips shared ends.
                ASSERT_NE(c.removed.front(), c.inserted.front());
                ASSERT_NE(c.removed.back(), c.inserted.back());
            }
        }

        // The first half followed by the second is the whole.
        TextChanges firstHalf = changes;
        // changes leads from original to text, and the inverse of secondHalf leads from text back
        // to halfway, so together they must go from original to halfway.
        firstHalf.append(secondHalf.inverted());
        QString joined = original;
        firstHalf.applyTo(joined);
        ASSERT_EQ(joined, halfway);
    }
}

// Trimming keeps exactly the characters that change: the shared beginning and end go, and a
// replacement by the same text goes altogether.
TEST(TextChanges, TrimmedKeepsOnlyTheCharactersThatChange)
{
    struct Case {
        const char* name;
        qsizetype pos;
        QString removed, inserted;
        std::vector<pagewick::TextChange> expected;
    };
    // Tracing the first case: "<b>" becomes "<i>" at 5, the shared "<" and ">" go, and what
    // remains is b to i at 6. In "a line end put before", "\n" becomes "\r\n", the shared "\n" at
    // the end goes, and an insertion of "\r" at 0 remains.
    const Case cases[] = {
        {"same beginning and end", 5, "<b>", "<i>", {{6, "b", "i"}}},
        {"only the beginning shared", 0, "ab", "ax", {{1, "b", "x"}}},
        {"only the end shared", 0, "ab", "xb", {{0, "a", "x"}}},
        {"an insertion inside", 2, "ac", "abc", {{3, "", "b"}}},
        {"a removal inside", 2, "abc", "ac", {{3, "b", ""}}},
        {"longer after the shared beginning", 0, "ab", "abab", {{2, "", "ab"}}},
        {"a line end put before", 0, "\n", "\r\n", {{0, "", "\r"}}},
        {"nothing shared", 4, "x", "y", {{4, "x", "y"}}},
        {"nothing changes", 4, "same", "same", {}},
    };
    for (const Case& c : cases) {
        TextChanges changes;
        changes.record(c.pos, c.removed, c.inserted);
        EXPECT_EQ(changes.trimmed().changes(), c.expected) << c.name;
    }
}

TEST(TextChanges, TypingInOnePlaceFoldsIntoOneChange)
{
    TextChanges changes;
    QString text = QStringLiteral("<p></p>");
    for (int i = 0; i < 50; ++i) {
        // Each x goes right after the previous one, so every edit extends the same entry instead
        // of starting a new one.
        changes.record(3 + i, QString(), QStringLiteral("x"));
        text.insert(3 + i, QChar(u'x'));
    }
    // Removing the last typed x shrinks the folded insertion to 49 characters rather than adding a
    // second entry.
    changes.record(3 + 49, QStringLiteral("x"), QString()); // Backspace
    ASSERT_EQ(changes.changes().size(), 1u);
    EXPECT_EQ(changes.changes().front().pos, 3);
    EXPECT_EQ(changes.changes().front().inserted, QString(49, QChar(u'x')));
}

// Whether edits between two key releases left the text as it was, told from the edits alone.
TEST(TextChanges, ChangesNothingOnlyWhenEveryEditWasTakenBack)
{
    // Offsets in start: "a" is 3, CR and LF are 4 and 5, "b" is 6 and the closing "<" is 7. In the
    // last case the x inserted at 0 moves the y from 7 to 8, which is why it is removed at 8.
    const QString start = QStringLiteral("<p>a\r\nb</p>");
    const struct {
        const char* what;
        std::vector<Edit> edits;
        bool nothing;
    } cases[] = {
        {"no edit at all (an arrow key)", {}, true},
        {"a letter typed", {{3, 0, "x"}}, false},
        {"a letter typed and deleted", {{3, 0, "x"}, {3, 1, ""}}, true},
        {"a letter deleted and typed again", {{3, 1, ""}, {3, 0, "a"}}, true},
        {"a letter typed over itself", {{3, 1, "a"}}, true},
        {"a letter typed over another", {{3, 1, "b"}}, false},
        {"CR LF deleted and typed again", {{4, 2, ""}, {4, 0, "\r\n"}}, true},
        {"CR LF turned into LF", {{4, 2, "\n"}}, false},
        {"two places, one taken back", {{0, 0, "x"}, {0, 1, ""}, {7, 0, "y"}}, false},
        {"two places, both taken back", {{7, 0, "y"}, {0, 0, "x"}, {8, 1, ""}, {0, 1, ""}}, true},
    };
    for (const auto& c : cases) {
        QString text = start;
        TextChanges changes;
        for (const Edit& e : c.edits) {
            changes.record(e.pos, text.mid(e.pos, e.length), e.with);
            text.replace(e.pos, e.length, e.with);
        }
        // This first checks that each case is labelled correctly by comparing texts, before the
        // log has to give the same answer on its own.
        EXPECT_EQ(text == start, c.nothing) << "the case itself: " << c.what;
        EXPECT_EQ(changes.changesNothing(), c.nothing) << c.what;
    }
}
