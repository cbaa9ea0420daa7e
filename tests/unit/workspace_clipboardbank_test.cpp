#include "workspace/clipboardbank.h"

#include <gtest/gtest.h>

using pagewick::ClipboardBank;

TEST(ClipboardBank, StartsWithOnlyTheDefaultRecord)
{
    ClipboardBank bank;
    EXPECT_EQ(bank.copiedCount(), 0);
    EXPECT_EQ(bank.position(), 0);
    EXPECT_EQ(bank.entry(0), QStringLiteral("Default record"));
    EXPECT_EQ(bank.caption(), QStringLiteral("You have 0 records."));
}

TEST(ClipboardBank, ArrowsStepFromTheNewestCopyAndStopAtTheEnds)
{
    ClipboardBank bank;
    bank.add(QStringLiteral("one"));
    bank.add(QString()); // a copy with nothing selected is an entry too
    bank.add(QStringLiteral("three\r\n"));
    EXPECT_EQ(bank.copiedCount(), 3);
    EXPECT_EQ(bank.position(), 3);
    EXPECT_EQ(bank.caption(), QStringLiteral("You have 3 records."));

    EXPECT_EQ(bank.next(), QStringLiteral("three\r\n"));
    EXPECT_EQ(bank.position(), 3);
    EXPECT_EQ(bank.previous(), QString());
    EXPECT_EQ(bank.previous(), QStringLiteral("one"));
    EXPECT_EQ(bank.previous(), QStringLiteral("Default record"));
    EXPECT_EQ(bank.previous(), QStringLiteral("Default record"));
    EXPECT_EQ(bank.position(), 0);
    EXPECT_EQ(bank.next(), QStringLiteral("one"));
    EXPECT_EQ(bank.position(), 1);

    bank.add(QStringLiteral("four"));
    EXPECT_EQ(bank.position(), 4);
    EXPECT_EQ(bank.previous(), QStringLiteral("three\r\n"));
}

TEST(ClipboardBank, ClearGoesBackToTheDefaultRecord)
{
    ClipboardBank bank;
    bank.add(QStringLiteral("a"));
    bank.add(QStringLiteral("b"));
    bank.clear();
    EXPECT_EQ(bank.copiedCount(), 0);
    EXPECT_EQ(bank.position(), 0);
    EXPECT_EQ(bank.entry(0), QStringLiteral("Default record"));
    EXPECT_EQ(bank.entry(1), QString());
    EXPECT_EQ(bank.next(), QStringLiteral("Default record"));
    EXPECT_EQ(bank.caption(), QStringLiteral("You have 0 records."));
}

TEST(ClipboardBank, OldestCopyGivesWayPastTheLimit)
{
    ClipboardBank bank;
    for (int n = 1; n <= ClipboardBank::kMaxEntries + 2; ++n)
        bank.add(QString::number(n));
    EXPECT_EQ(bank.copiedCount(), ClipboardBank::kMaxEntries);
    EXPECT_EQ(bank.position(), ClipboardBank::kMaxEntries);
    EXPECT_EQ(bank.entry(0), QStringLiteral("Default record"));
    EXPECT_EQ(bank.entry(1), QStringLiteral("3"));
    EXPECT_EQ(bank.entry(ClipboardBank::kMaxEntries),
              QString::number(ClipboardBank::kMaxEntries + 2));
    EXPECT_EQ(bank.caption(), QStringLiteral("You have 32767 records."));
}

// Past the character limit the oldest copies give way, as at the count limit; the newest copy
// always stays, alone when it is larger than the limit by itself.
TEST(ClipboardBank, OldestCopiesGiveWayPastTheCharacterLimit)
{
    struct Step {
        const char* copied;
        QStringList entries; // after the copy, entry 0 left out
    };
    const Step steps[] = {
        {"abcd", {"abcd"}},
        {"efgh", {"abcd", "efgh"}},
        {"ij", {"abcd", "efgh", "ij"}}, // exactly at the limit
        {"k", {"efgh", "ij", "k"}},
        {"", {"efgh", "ij", "k", ""}},
        {"lmnopqr", {"ij", "k", "", "lmnopqr"}},
        {"0123456789AB", {"0123456789AB"}},
        {"s", {"s"}},
    };
    ClipboardBank bank(10);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.copied);
        bank.add(QString::fromLatin1(step.copied));
        QStringList entries;
        for (int i = 1; i <= bank.copiedCount(); ++i)
            entries << bank.entry(i);
        EXPECT_EQ(entries, step.entries);
        EXPECT_EQ(bank.characters(), step.entries.join(QString()).size());
        EXPECT_EQ(bank.position(), bank.copiedCount());
        EXPECT_EQ(bank.entry(0), QStringLiteral("Default record"));
    }
    bank.clear();
    EXPECT_EQ(bank.characters(), 0);
    bank.add(QStringLiteral("0123456789"));
    EXPECT_EQ(bank.copiedCount(), 1);

    // The real limit: two copies of a text just over half of it cannot both stay. (The two
    // entries share one string, so the test itself needs little memory.)
    ClipboardBank real;
    const QString half(ClipboardBank::kMaxCharacters / 2 + 1, u'x');
    real.add(QStringLiteral("small"));
    real.add(half);
    EXPECT_EQ(real.copiedCount(), 2);
    real.add(half);
    EXPECT_EQ(real.copiedCount(), 1);
    EXPECT_EQ(real.characters(), half.size());
}
