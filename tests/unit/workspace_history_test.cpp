#include "workspace/edithistory.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using pagewick::EditHistory;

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

// The next snapshot: mostly a keystroke-sized edit anywhere (which may split a surrogate pair
// or a CR LF), sometimes an unchanged text, a rewrite of everything or an empty document.
QString mutate(std::mt19937& rng, const QString& text, int wholeLength = 40)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<qsizetype> at(0, text.size());
    switch (kind(rng)) {
    case 0:
        return text; // equal neighbour, same string
    case 1:
        return QString(text.constData(), text.size()); // equal neighbour, separate copy
    case 2:
        return randomPiece(rng, wholeLength); // everything replaced
    case 3:
        return QString();
    default: {
        const qsizetype pos = at(rng);
        std::uniform_int_distribution<qsizetype> cut(0, std::min<qsizetype>(3, text.size() - pos));
        QString next = text;
        next.replace(pos, cut(rng), randomPiece(rng, 3));
        return next;
    }
    }
}

// Reads every entry in a random order and a random walk, comparing with the full copies.
void expectReadsBack(const EditHistory& history, const QStringList& expected, std::mt19937& rng)
{
    ASSERT_EQ(history.lastIndex(), expected.size() - 1);
    std::vector<int> order(static_cast<std::size_t>(expected.size()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    for (int i : order)
        ASSERT_EQ(history.entry(i), expected.at(i)) << "entry " << i;

    std::uniform_int_distribution<int> step(-3, 3);
    int i = history.lastIndex();
    for (int n = 0; n < 3 * expected.size(); ++n) {
        i = std::clamp(i + step(rng), 0, history.lastIndex());
        ASSERT_EQ(history.entry(i), expected.at(i)) << "walk at entry " << i;
    }
}

} // namespace

TEST(EditHistory, EverySnapshotReadsBackExactlyInAnyOrder)
{
    // Short texts put edits at the very ends; long ones take the block-wise comparison.
    for (int length : {60, 20000}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "length " << length << " seed " << seed);
            std::mt19937 rng(seed);
            EditHistory history;
            QStringList expected{randomPiece(rng, length)};
            history.reset(expected.first());
            for (int n = 0; n < 300; ++n) {
                expected.append(mutate(rng, expected.last(), length));
                history.append(expected.last());
                ASSERT_EQ(history.position(), history.lastIndex());
                if (n % 50 == 0)
                    expectReadsBack(history, expected, rng);
            }
            expectReadsBack(history, expected, rng);
        }
    }
}

TEST(EditHistory, AppendingWhileReadingOlderEntriesKeepsEveryEntry)
{
    // Undo and Redo read older entries between key releases; appending from there must not
    // build the new change against the entry read.
    std::mt19937 rng(7);
    EditHistory history;
    QStringList expected{QStringLiteral("<p>\r\n")};
    history.reset(expected.first());
    std::uniform_int_distribution<int> any(0, 1000);
    for (int n = 0; n < 200; ++n) {
        const int i = any(rng) % expected.size();
        ASSERT_EQ(history.entry(i), expected.at(i));
        expected.append(mutate(rng, expected.at(i))); // the user edits the text undone to
        history.append(expected.last());
    }
    expectReadsBack(history, expected, rng);
}

TEST(EditHistory, ResetStartsAgainFromTheShownText)
{
    std::mt19937 rng(11);
    EditHistory history;
    history.reset(QStringLiteral("first\r\n"));
    history.append(QStringLiteral("first\r\nx"));
    history.append(QStringLiteral("first\r\nxy"));
    (void)history.entry(0); // leave the read position on an old entry

    const QString shown = QStringLiteral("second\rdocument") + QChar(0);
    history.reset(shown);
    EXPECT_EQ(history.lastIndex(), 0);
    EXPECT_EQ(history.position(), 0);
    EXPECT_EQ(history.entry(0), shown);
    EXPECT_EQ(history.entry(1), QString());
    EXPECT_EQ(history.entry(-1), QString());

    QStringList expected{shown};
    for (int n = 0; n < 100; ++n) {
        expected.append(mutate(rng, expected.last()));
        history.append(expected.last());
    }
    expectReadsBack(history, expected, rng);
}

TEST(EditHistory, EqualNeighboursStaySeparateEntries)
{
    EditHistory history;
    const QString text = QStringLiteral("same");
    history.reset(text);
    history.append(text);
    history.append(QString(text.constData(), text.size()));
    EXPECT_EQ(history.lastIndex(), 2);
    EXPECT_EQ(history.position(), 2);
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(history.entry(i), text);
}

TEST(EditHistory, NewSnapshotGoesAfterTheLastEntryWhateverUndoPos)
{
    // Type "a", "b", Undo twice, type "c": the new entry is 3 and Undo brings back "ab".
    EditHistory history;
    history.reset(QString());
    history.append(QStringLiteral("a"));
    history.append(QStringLiteral("ab"));
    history.setPosition(0);
    history.append(QStringLiteral("c"));
    EXPECT_EQ(history.lastIndex(), 3);
    EXPECT_EQ(history.position(), 3);
    EXPECT_EQ(history.entry(2), QStringLiteral("ab"));
    EXPECT_EQ(history.entry(3), QStringLiteral("c"));
    EXPECT_EQ(history.entry(0), QString());
}

TEST(EditHistory, UndoPosStaysWithinTheEntries)
{
    EditHistory history;
    history.reset(QStringLiteral("x"));
    history.append(QStringLiteral("xy"));
    history.setPosition(-1);
    EXPECT_EQ(history.position(), 0);
    history.setPosition(5);
    EXPECT_EQ(history.position(), 1);
}

TEST(EditHistory, OldestEntriesGiveWayPastTheLimit)
{
    std::mt19937 rng(5);
    constexpr int kExtra = 40;
    EditHistory history;
    QStringList expected{QStringLiteral("<html>\r\n</html>")};
    history.reset(expected.first());
    for (int n = 0; n < EditHistory::kMaxEntries + kExtra; ++n) {
        expected.append(mutate(rng, expected.last()));
        history.append(expected.last());
    }
    EXPECT_EQ(history.lastIndex(), EditHistory::kMaxEntries);
    EXPECT_EQ(history.position(), EditHistory::kMaxEntries);
    const QStringList kept = expected.mid(kExtra);
    EXPECT_EQ(history.entry(0), kept.first());
    EXPECT_EQ(history.entry(EditHistory::kMaxEntries), kept.last());

    // The first entries and a stretch at the end, in a shuffled order.
    std::vector<int> probe;
    for (int i = 0; i < 200; ++i) {
        probe.push_back(i);
        probe.push_back(EditHistory::kMaxEntries - i);
    }
    std::shuffle(probe.begin(), probe.end(), rng);
    for (int i : probe)
        ASSERT_EQ(history.entry(i), kept.at(i)) << "entry " << i;

    // And it goes on recording.
    history.append(QStringLiteral("after"));
    EXPECT_EQ(history.lastIndex(), EditHistory::kMaxEntries);
    EXPECT_EQ(history.entry(EditHistory::kMaxEntries), QStringLiteral("after"));
    EXPECT_EQ(history.entry(0), kept.at(1));
}

TEST(EditHistory, KeystrokeSnapshotsDoNotCopyTheDocument)
{
    // 300 one-character edits on a 100,000-character document: full copies would hold 300
    // documents, the store about one.
    QString text(100000, QChar(u'x'));
    EditHistory history;
    history.reset(text);
    std::mt19937 rng(3);
    for (int n = 0; n < 300; ++n) {
        std::uniform_int_distribution<qsizetype> at(0, text.size());
        text.insert(at(rng), QChar(u'a' + n % 26));
        history.append(text);
    }
    const std::size_t documentBytes = static_cast<std::size_t>(text.size()) * sizeof(QChar);
    // The last text may carry the spare capacity of the string it was taken from.
    EXPECT_LT(history.memoryBytes(), 2 * documentBytes + 100000);
    EXPECT_GE(history.memoryBytes(), documentBytes);
}
