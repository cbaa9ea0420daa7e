/*
 * Builds the text shown when a validator run ends. The report joins its entries with blank lines,
 * or gives the fixed no-errors text when there are none. The summary gives the elapsed minutes and
 * the character count multiplied by kValidatorStepCount. Elapsed time is worked out from two
 * seconds-of-day readings, with the start rounded first.
 */
#include "validator/report.h"

#include "validator/checks.h"

#include <cmath>

namespace pagewick {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

QString reportLines(const QStringList& entries)
{
    QString lines;
    for (const QString& entry : entries)
        lines += entry + QLatin1String("\r\n\r\n");
    return lines;
}

QString buildReport(const QStringList& entries)
{
    return entries.isEmpty() ? QString(kNoErrorsReport) : reportLines(entries);
}

double roundedStartTime(double secondsOfDay)
{
    return std::round(secondsOfDay);
}

double elapsedMinutes(double startSeconds, double nowSeconds)
{
    double seconds = nowSeconds - startSeconds;
    // The clock restarts at midnight; the rounded start may lie up to half a second ahead.
    if (seconds < -1.0)
        seconds += kSecondsPerDay;
    // A result between -1 and 0 comes only from rounding the start, so it counts as zero.
    if (seconds < 0.0)
        seconds = 0.0;
    return seconds / 60.0;
}

QString formatMinutes(double minutes, const QLocale& locale)
{
    if (!std::isfinite(minutes) || minutes < 0.0)
        minutes = 0.0;
    // The value is rounded to whole hundredths first, then split into whole and fractional parts.
    // For 1.499 minutes: 149.9 rounds to 150 cents, which gives "1" and a fraction of 50. The
    // fraction becomes "50", loses its trailing zero, and the result is "1.5".
    const long long cents = std::llround(minutes * 100.0);
    QString text = QString::number(cents / 100);
    const long long fraction = cents % 100;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += locale.decimalPoint() + digits;
    }
    return text;
}

QString buildSummary(double minutes, qsizetype characters, const QLocale& locale)
{
    return QLatin1String("Done..in ") + formatMinutes(minutes, locale)
        + QLatin1String(" minutes\r\nI've checked ") + QString::number(characters)
        + QLatin1String("(Char) X ") + QString::number(kValidatorStepCount)
        + QLatin1String("(sections) = ") + QString::number(qint64(characters) * kValidatorStepCount)
        + QLatin1String(" Characters..");
}

} // namespace pagewick
