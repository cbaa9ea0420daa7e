// Validator figures: the fifteen checks over generated pages from 1 MB to 64 MB, beside one
// plain scan of the same text (counting "<", about what reading the memory costs) and beside
// `tidy -q -e` on the same page written to a file. The 10 MB page is the table's row.
//
// A plain main that prints its figures: tidy runs as a separate process, which Google
// Benchmark's loop would not time sensibly.

#include "benchpage.h"

#include "validator/checks.h"
#include "validator/countforms.h"
#include "validator/progresssink.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

qsizetype volatile g_sink = 0;

void benchSize(const char* label, qsizetype characters, int runs, const QString& tidy,
               const QString& folder, bool row = false)
{
    const QString page = generatePage(characters, 2024);
    std::printf("\n%s page: %lld characters\n", label, static_cast<long long>(page.size()));

    NullProgress progress;
    QStringList entries;
    const Stats all = timeIt(runs, [&] { entries = runAllChecks(page, progress); });
    std::printf(
        "  15 checks (RunAllChecks)      best %8.2f ms   median %8.2f ms   (%lld entries)\n",
        all.best, all.median, static_cast<long long>(entries.size()));

    const Stats floor = timeIt(runs, [&] { g_sink = g_sink + countLessThan(page); });
    std::printf("  one plain scan (count '<')    best %8.2f ms   median %8.2f ms   x15 = %.2f ms\n",
                floor.best, floor.median, 15 * floor.best);

    std::printf("  per check (best of %d):\n", runs);
    for (const ValidatorStep& step : validatorSteps()) {
        const Stats one
            = timeIt(runs, [&] { g_sink = g_sink + step.check(page, progress).size(); });
        std::printf("    %-18s %8.2f ms\n", qPrintable(step.caption), one.best);
    }

    if (characters > 16 * kOneMB) // tidy takes seconds there and adds nothing
        return;
    const std::optional<double> tidyMs = printTidyFigures(tidy, page, folder);
    if (!row)
        return;
    std::vector<Peer> peers;
    if (tidyMs)
        peers.push_back({"tidy -q -e", *tidyMs});
    peers.push_back({"one scan", floor.median});
    reportRow("validator, 15 checks over 10 MB", "ms", all, Target::medianAtMost(100), peers);
}

} // namespace

int main()
{
    QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf("cannot make a temporary folder\n");
        return 1;
    }
    std::printf("Validator: 15 checks, target <= 100 ms over 10 MB (Release build)\n");
    std::printf("tidy: %s\n", tidy.isEmpty() ? "not found" : qPrintable(tidy));
    benchSize("1 MB", kOneMB, 21, tidy, folder.path());
    benchSize("4 MB", 4 * kOneMB, 11, tidy, folder.path());
    benchSize("10 MB", 10 * kOneMB, 11, tidy, folder.path(), true);
    benchSize("16 MB", 16 * kOneMB, 7, tidy, folder.path());
    benchSize("64 MB", 64 * kOneMB, 3, tidy, folder.path());

    // The worst case for a scan that stops at "<": nothing else in the text.
    const QString worst(kOneMB, QLatin1Char('<'));
    NullProgress progress;
    const Stats w = timeIt(5, [&] { g_sink = g_sink + runAllChecks(worst, progress).size(); });
    std::printf("\nworst case, 1 MB of '<': 15 checks best %.2f ms   median %.2f ms\n", w.best,
                w.median);
    return 0;
}
