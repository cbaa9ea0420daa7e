// Validator figures: the fifteen checks over generated 1 MB and 10 MB pages, beside one plain
// scan of the same text (counting "<", about what reading the memory costs) and beside
// `tidy -q -e` on the same page written to a file.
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

using namespace pagewick;
using namespace pagewick::bench;

namespace {

qsizetype volatile g_sink = 0;

void benchSize(const char* label, qsizetype characters, int runs, const QString& tidy,
               const QString& folder)
{
    const QString page = generatePage(characters, 2024);
    std::printf("\n%s page: %lld characters\n", label, static_cast<long long>(page.size()));

    NullProgress progress;
    QStringList entries;
    const Figures all = timeIt(runs, [&] { entries = runAllChecks(page, progress); });
    std::printf(
        "  15 checks (RunAllChecks)      best %8.2f ms   median %8.2f ms   (%lld entries)\n",
        all.best, all.median, static_cast<long long>(entries.size()));

    const Figures floor = timeIt(runs, [&] { g_sink = g_sink + countLessThan(page); });
    std::printf("  one plain scan (count '<')    best %8.2f ms   median %8.2f ms   x15 = %.2f ms\n",
                floor.best, floor.median, 15 * floor.best);

    std::printf("  per check (best of %d):\n", runs);
    for (const ValidatorStep& step : validatorSteps()) {
        const Figures one
            = timeIt(runs, [&] { g_sink = g_sink + step.check(page, progress).size(); });
        std::printf("    %-18s %8.2f ms\n", qPrintable(step.caption), one.best);
    }

    printTidyFigures(tidy, page, folder);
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
    benchSize("10 MB", 10 * kOneMB, 7, tidy, folder.path());

    // The worst case for a scan that stops at "<": nothing else in the text.
    const QString worst(kOneMB, QLatin1Char('<'));
    NullProgress progress;
    const Figures w = timeIt(5, [&] { g_sink = g_sink + runAllChecks(worst, progress).size(); });
    std::printf("\nworst case, 1 MB of '<': 15 checks best %.2f ms   median %.2f ms\n", w.best,
                w.median);
    return 0;
}
