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
