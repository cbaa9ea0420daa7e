#include "text/edithistory.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using pagewick::EditHistory;
using pagewick::TextChanges;

namespace {

// Characters that a text-oriented store is most likely to mangle: both line-end styles, NUL,
// the no-break space and both halves of a surrogate pair.
const QString kAlphabet
    = QStringLiteral("ab<>/ \t\r\n") + QChar(0) + QChar(0x00A0) + QString::fromUtf16(u"\U0001F600");

QString randomPiece(std::mt19937& rng, int maxLength)
{
    std::uniform_int_distribution<int> len(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kAlphabet.size()) - 1);
    QString s;
    for (int n = len(rng); n > 0; --n)
        s.append(kAlphabet.at(pick(rng)));
    return s;
}

// The editor's side, kept plainly: the text shown and what changed in it since the history
// last took its changes.
struct Shown {
    QString text;
    TextChanges pending;

    void edit(qsizetype pos, qsizetype length, const QString& with)
    {
        pending.record(pos, text.mid(pos, length), with);
        text.replace(pos, length, with);
    }
    TextChanges take() { return std::exchange(pending, TextChanges()); }
    // Undo or Redo: the history hands over what differs, the editor writes it.
    void moveTo(EditHistory& history, int index)
    {
        const TextChanges changes = history.moveTo(index, take());
        changes.applyTo(text);
    }
};

// The next edit: mostly a keystroke-sized one anywhere (which may split a surrogate pair or a
// CR LF), sometimes none at all, a rewrite of everything or an empty document.
void mutate(std::mt19937& rng, Shown& shown, int wholeLength = 40)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<qsizetype> at(0, shown.text.size());
    switch (kind(rng)) {
    case 0:
    case 1:
        return; // equal neighbour
    case 2:
        shown.edit(0, shown.text.size(), randomPiece(rng, wholeLength));
        return;
    case 3:
        shown.edit(0, shown.text.size(), QString());
        return;
    default: {
        const qsizetype pos = at(rng);
        std::uniform_int_distribution<qsizetype> cut(
            0, std::min<qsizetype>(3, shown.text.size() - pos));
        shown.edit(pos, cut(rng), randomPiece(rng, 3));
        return;
    }
    }
}

void record(EditHistory& history, Shown& shown, QStringList& expected)
{
    history.append(shown.take());
    expected.append(shown.text);
}

// Reads every entry in a random order and a random walk, comparing with the full copies.
void expectReadsBack(const EditHistory& history, const Shown& shown, const QStringList& expected,
                     std::mt19937& rng)
{
    ASSERT_EQ(history.lastIndex(), expected.size() - 1);
    std::vector<int> order(static_cast<std::size_t>(expected.size()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    for (int i : order)
        ASSERT_EQ(history.entry(i, shown.text, shown.pending), expected.at(i)) << "entry " << i;
}

// Undo and Redo by random steps: each lands exactly on its entry.
void expectWalksBack(EditHistory& history, Shown& shown, const QStringList& expected,
                     std::mt19937& rng)
{
    std::uniform_int_distribution<int> step(-3, 3);
    int i = history.position();
    for (int n = 0; n < 3 * expected.size(); ++n) {
        i = std::clamp(i + step(rng), 0, history.lastIndex());
        shown.moveTo(history, i);
        ASSERT_EQ(history.position(), i);
        ASSERT_EQ(shown.text, expected.at(i)) << "walk at entry " << i;
    }
}

} // namespace

TEST(EditHistory, EverySnapshotReadsBackExactlyInAnyOrder)
{
    // Short texts put edits at the very ends; long ones keep them apart.
    for (int length : {60, 20000}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "length " << length << " seed " << seed);
            std::mt19937 rng(seed);
            EditHistory history;
            Shown shown{randomPiece(rng, length), {}};
            QStringList expected{shown.text};
            history.reset();
            for (int n = 0; n < 300; ++n) {
                // Sometimes several edits between two snapshots, as menu Cut and Paste make.
                for (int k = n % 7 == 0 ? 4 : 1; k > 0; --k)
                    mutate(rng, shown, length);
                record(history, shown, expected);
                ASSERT_EQ(history.position(), history.lastIndex());
                if (n % 50 == 0)
                    expectReadsBack(history, shown, expected, rng);
            }
            expectReadsBack(history, shown, expected, rng);
            expectWalksBack(history, shown, expected, rng);
            // Edits made after walking, not yet recorded, are read through as well.
            mutate(rng, shown, length);
            expectReadsBack(history, shown, expected, rng);
        }
    }
}

TEST(EditHistory, AppendingAfterUndoKeepsEveryEntry)
{
    // Undo and Redo put older entries into the editor between key releases; the snapshot
    // taken after editing from there goes after the last entry and reads back as that text.
    std::mt19937 rng(7);
    EditHistory history;
    Shown shown{QStringLiteral("<p>\r\n"), {}};
    QStringList expected{shown.text};
    history.reset();
    std::uniform_int_distribution<int> any(0, 1000);
    for (int n = 0; n < 200; ++n) {
        const int i = any(rng) % expected.size();
        shown.moveTo(history, i);
        ASSERT_EQ(shown.text, expected.at(i));
        mutate(rng, shown); // the user edits the text undone to
        record(history, shown, expected);
    }
    expectReadsBack(history, shown, expected, rng);
    expectWalksBack(history, shown, expected, rng);
}

TEST(EditHistory, ResetStartsAgainFromTheShownText)
{
    std::mt19937 rng(11);
    EditHistory history;
    Shown shown{QStringLiteral("first\r\n"), {}};
    QStringList unused{shown.text};
    history.reset();
    shown.edit(7, 0, QStringLiteral("x"));
    record(history, shown, unused);
    shown.edit(8, 0, QStringLiteral("y"));
    record(history, shown, unused);
    shown.moveTo(history, 0); // leave the position on an old entry

    shown = Shown{QStringLiteral("second\rdocument") + QChar(0), {}};
    history.reset();
    EXPECT_EQ(history.lastIndex(), 0);
    EXPECT_EQ(history.position(), 0);
    EXPECT_EQ(history.entry(0, shown.text, shown.pending), shown.text);
    EXPECT_EQ(history.entry(1, shown.text, shown.pending), QString());
    EXPECT_EQ(history.entry(-1, shown.text, shown.pending), QString());

    QStringList expected{shown.text};
    for (int n = 0; n < 100; ++n) {
        mutate(rng, shown);
        record(history, shown, expected);
    }
    expectReadsBack(history, shown, expected, rng);
}

TEST(EditHistory, EqualNeighboursStaySeparateEntries)
{
    EditHistory history;
    Shown shown{QStringLiteral("same"), {}};
    QStringList expected{shown.text};
    history.reset();
    record(history, shown, expected);
    shown.edit(1, 1, QStringLiteral("a")); // the same character typed over itself
    record(history, shown, expected);
    EXPECT_EQ(history.lastIndex(), 2);
    EXPECT_EQ(history.position(), 2);
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(history.entry(i, shown.text, shown.pending), "same");
    // Stepping between equal entries changes nothing.
    EXPECT_TRUE(history.moveTo(1, shown.take()).isEmpty());
}

TEST(EditHistory, NewSnapshotGoesAfterTheLastEntryWhateverUndoPos)
{
    // Type "a", "b", Undo twice, type "c": the new entry is 3 and Undo brings back "ab".
    EditHistory history;
    Shown shown;
    QStringList expected{QString()};
    history.reset();
    shown.edit(0, 0, QStringLiteral("a"));
    record(history, shown, expected);
    shown.edit(1, 0, QStringLiteral("b"));
    record(history, shown, expected);
    shown.moveTo(history, 1);
    shown.moveTo(history, 0);
    shown.edit(0, 0, QStringLiteral("c"));
    record(history, shown, expected);
    EXPECT_EQ(history.lastIndex(), 3);
    EXPECT_EQ(history.position(), 3);
    shown.moveTo(history, 2);
    EXPECT_EQ(shown.text, QStringLiteral("ab"));
    shown.moveTo(history, 3);
    EXPECT_EQ(shown.text, QStringLiteral("c"));
    EXPECT_EQ(history.entry(0, shown.text, shown.pending), QString());
}

TEST(EditHistory, UndoPosStaysWithinTheEntries)
{
    EditHistory history;
    Shown shown{QStringLiteral("x"), {}};
    QStringList expected{shown.text};
    history.reset();
    shown.edit(1, 0, QStringLiteral("y"));
    record(history, shown, expected);
    shown.moveTo(history, -1);
    EXPECT_EQ(history.position(), 0);
    EXPECT_EQ(shown.text, "x");
    shown.moveTo(history, 5);
    EXPECT_EQ(history.position(), 1);
    EXPECT_EQ(shown.text, "xy");
}

TEST(EditHistory, OldestEntriesGiveWayPastTheLimit)
{
    std::mt19937 rng(5);
    constexpr int kExtra = 40;
    EditHistory history;
    Shown shown{QStringLiteral("<html>\r\n</html>"), {}};
    QStringList expected{shown.text};
    history.reset();
    for (int n = 0; n < EditHistory::kMaxEntries + kExtra; ++n) {
        mutate(rng, shown);
        record(history, shown, expected);
    }
    EXPECT_EQ(history.lastIndex(), EditHistory::kMaxEntries);
    EXPECT_EQ(history.position(), EditHistory::kMaxEntries);
    const QStringList kept = expected.mid(kExtra);
    EXPECT_EQ(history.entry(0, shown.text, shown.pending), kept.first());
    EXPECT_EQ(history.entry(EditHistory::kMaxEntries, shown.text, shown.pending), kept.last());

    // A stretch at the end and the first entries, walked as Undo and Redo would.
    for (int i = EditHistory::kMaxEntries; i > EditHistory::kMaxEntries - 200; --i) {
        shown.moveTo(history, i);
        ASSERT_EQ(shown.text, kept.at(i)) << "entry " << i;
    }
    shown.moveTo(history, 0);
    for (int i = 0; i < 200; ++i) {
        shown.moveTo(history, i);
        ASSERT_EQ(shown.text, kept.at(i)) << "entry " << i;
    }

    // And it goes on recording, after the last entry.
    shown.edit(0, shown.text.size(), QStringLiteral("after"));
    history.append(shown.take());
    EXPECT_EQ(history.lastIndex(), EditHistory::kMaxEntries);
    EXPECT_EQ(history.entry(EditHistory::kMaxEntries, shown.text, shown.pending), "after");
    EXPECT_EQ(history.entry(0, shown.text, shown.pending), kept.at(1));
    EXPECT_EQ(history.entry(EditHistory::kMaxEntries - 1, shown.text, shown.pending), kept.last());
}

TEST(EditHistory, KeystrokesCostTheirCharactersNotTheDocument)
{
    // 300 one-character edits on a 100,000-character document: the store holds the
    // keystrokes, and Undo or Redo hands back one character, not the document.
    Shown shown{QString(100000, QChar(u'x')), {}};
    EditHistory history;
    history.reset();
    std::mt19937 rng(3);
    for (int n = 0; n < 300; ++n) {
        std::uniform_int_distribution<qsizetype> at(0, shown.text.size());
        shown.edit(at(rng), 0, QString(QChar(u'a' + n % 26)));
        history.append(shown.take());
    }
    EXPECT_LT(history.memoryBytes(), 300u * 256u);
    // Every step inserted one character, so going k entries away touches k characters.
    for (int i : {299, 150, 151, 0}) {
        const int from = history.position();
        const TextChanges changes = history.moveTo(i, shown.take());
        qsizetype touched = 0;
        for (const auto& c : changes.changes())
            touched += c.removed.size() + c.inserted.size();
        EXPECT_EQ(touched, std::abs(i - from)) << "to entry " << i;
        changes.applyTo(shown.text);
    }
    const TextChanges back = history.moveTo(1, shown.take());
    ASSERT_EQ(back.changes().size(), 1u);
    EXPECT_EQ(back.changes().front().removed, QString());
    EXPECT_EQ(back.changes().front().inserted.size(), 1);
}
