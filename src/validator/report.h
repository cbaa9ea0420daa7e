#pragma once
// The report and the closing summary of a validator run.

#include <QLatin1String>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace pagewick {

inline constexpr QLatin1String kValidatorCaption{"Quillet Validator"};
inline constexpr QLatin1String kValidatorFinishedCaption{"Finished..."};
inline constexpr QLatin1String kNoErrorsReport{"No errors detected..."};

// Each entry followed by a blank line (CR LF CR LF); empty for no entries.
QString reportLines(const QStringList& entries);

// The whole report of a run: its entries as ReportLines, or exactly "No errors detected..."
// (no line break) when there are none.
QString buildReport(const QStringList& entries);

// The start of a run is taken to the nearest whole second.
double roundedStartTime(double secondsOfDay);

// Minutes from start to now, both seconds of the day. A run that passes midnight is counted
// across it, and the rounding of the start never makes the figure negative.
double elapsedMinutes(double startSeconds, double nowSeconds);

// Two decimals, then the shortest decimal of that value with the locale's decimal separator:
// "0.05", "1.5", "12.35"; under 0.005 minutes, "0".
QString formatMinutes(double minutes, const QLocale& locale);

// "Done..in <minutes> minutes" CR LF "I've checked <n>(Char) X 15(sections) = <15n> Characters..".
QString buildSummary(double minutes, qsizetype characters, const QLocale& locale);

} // namespace pagewick
