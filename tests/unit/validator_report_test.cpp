/*
 * Tests the helpers that format the validator's report and summary, and the size guard that
 * refuses short texts. The report puts each entry before a blank line with CR LF ends, or gives a
 * fixed message when there are no entries. The summary shows elapsed minutes in the given locale,
 * measured from a rounded start time, and the number of characters times 15 sections. The guard
 * refuses texts of 20 characters or fewer.
 */
#include "validator/report.h"
#include "validator/validateguard.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

TEST(Report, EachEntryEndsWithABlankLine)
{
    // Each entry is followed by two CR LF pairs. With no entries the report is a fixed sentence,
    // while reportLines gives an empty string.
    EXPECT_EQ(buildReport({"first", "second"}), QStringLiteral("first\r\n\r\nsecond\r\n\r\n"));
    EXPECT_EQ(buildReport({}), QStringLiteral("No errors detected..."));
    EXPECT_EQ(reportLines({}), QString());
}

TEST(Summary, FormatsMinutesAsTheShortestTwoDecimalFigure)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        double minutes;
        QString english;
        QString german;
    };
    // Rounds to two decimals and then drops trailing zeros: 12.345 gives 12.35, 0.999 gives 1, and
    // 0.004 gives 0. The decimal sign follows the locale, and no group separator appears, as
    // 1234.5 shows.
    const QList<Case> cases{
        {0.0, "0", "0"},
        {0.004, "0", "0"},
        {0.05, "0.05", "0,05"},
        {1.5, "1.5", "1,5"},
        {12.345, "12.35", "12,35"},
        {2.0, "2", "2"},
        {1234.5, "1234.5", "1234,5"},
        {0.999, "1", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMinutes(c.minutes, english), c.english) << c.minutes;
        EXPECT_EQ(formatMinutes(c.minutes, german), c.german) << c.minutes;
    }
}

TEST(Summary, ElapsedTimeFromARoundedStart)
{
    // Rounds half up to a whole second.
    EXPECT_DOUBLE_EQ(roundedStartTime(100.4), 100.0);
    EXPECT_DOUBLE_EQ(roundedStartTime(100.5), 101.0);
    EXPECT_DOUBLE_EQ(elapsedMinutes(100.0, 190.0), 1.5);
    // The start rounded up past the moment the run ended.
    EXPECT_DOUBLE_EQ(elapsedMinutes(101.0, 100.7), 0.0);
    // A run across midnight.
    EXPECT_DOUBLE_EQ(elapsedMinutes(86370.0, 30.0), 1.0);
}

TEST(Summary, NamesTheCharactersCheckedFifteenTimes)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(buildSummary(0.05, 1000, english),
              QStringLiteral("Done..in 0.05 minutes\r\nI've checked 1000(Char) X 15(sections) = "
                             "15000 Characters.."));
    // 1234567 × 15 = 18518505, and 0.0 minutes prints as "0".
    EXPECT_EQ(buildSummary(0.0, 1234567, english),
              QStringLiteral("Done..in 0 minutes\r\nI've checked 1234567(Char) X 15(sections) = "
                             "18518505 Characters.."));
}

TEST(ValidateGuard, RefusesTextsOfTwentyCharactersOrFewer)
{
    EXPECT_TRUE(isTooSmallToValidate(QString()));
    // Twenty characters are refused and twenty-one are accepted, so the limit is inclusive.
    EXPECT_TRUE(isTooSmallToValidate(QString(20, QLatin1Char('x'))));
    EXPECT_FALSE(isTooSmallToValidate(QString(21, QLatin1Char('x'))));
}

} // namespace
} // namespace pagewick
