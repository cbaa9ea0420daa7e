// Validator figures: the fifteen checks over generated 1 MB and 10 MB pages, beside one plain
// scan of the same text (counting "<", about what reading the memory costs) and beside
// `tidy -q -e` on the same page written to a file.
//
// A plain main that prints its figures: tidy runs as a separate process, which Google
// Benchmark's loop would not time sensibly.

#include "validator/checks.h"
#include "validator/countforms.h"
#include "validator/progresssink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace pagewick;

namespace {

constexpr qsizetype kOneMB = 1 << 20;

// A page of ordinary hand-written markup: headings, paragraphs with inline tags and links,
// lists, tables, comments, a script, some unbalanced tags, in random order.
QString generatePage(qsizetype characters, unsigned seed)
{
    static const QStringList blocks{
        QStringLiteral("<h2 class=\"section\">Chapter heading</h2>\r\n"),
        QStringLiteral("<p>Plain running text about the subject, with <b>bold</b>, <i>italic</i> "
                       "and <a href=\"page2.htm\">a link to the next page</a>. More words follow "
                       "here so that the paragraph has a realistic length.</p>\r\n"),
        QStringLiteral("<P ALIGN=\"center\"><FONT face=\"Arial\" size=\"2\">Centred text in an "
                       "old-style font tag.</FONT></P>\r\n"),
        QStringLiteral("<ul>\r\n<li>First item\r\n<li>Second item with <em>emphasis</em>\r\n"
                       "<li>Third item</li>\r\n</ul>\r\n"),
        QStringLiteral("<table border=\"1\" width=\"100%\">\r\n<tr><td>One</td><td>Two</td></tr>"
                       "\r\n<tr><td>Three</td><td>Four</td></tr>\r\n</table>\r\n"),
        QStringLiteral("<!-- a comment the author left for later -- to do -->\r\n"),
        QStringLiteral("<script language=\"JavaScript\">\r\n<!--\r\nfunction f(a, b) { return a "
                       "< b ? a : b; }\r\n// -->\r\n</script>\r\n"),
        QStringLiteral("<div id=\"box\"><span style=\"color: Red\">Note:</span> text in a box "
                       "<br>with a break<hr>and a rule.</div>\r\n"),
        QStringLiteral("<blockquote><code>x = y * 2;</code> quoted <tt>code</tt></blockquote>"
                       "\r\n"),
        QStringLiteral("<img src=\"pictures/photo.jpg\" width=\"120\" height=\"80\" alt=\"A "
                       "photo\">\r\n"),
    };
    QString page = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
        "<TITLE>Benchmark page</TITLE>\r\n</head>\r\n<body>\r\n");
    const QString tail = QStringLiteral("</BODY>\r\n</HTML>\r\n");
    page.reserve(characters + 1024);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<qsizetype> pick(0, blocks.size() - 1);
    while (page.size() + tail.size() < characters)
        page += blocks[pick(rng)];
    page.truncate(characters - tail.size());
    page += tail;
    return page;
}

struct Figures {
    double best = 0;
    double median = 0;
};

template <typename F> Figures timeIt(int runs, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

qsizetype volatile g_sink = 0;

// The floor: one straight pass over the characters.
qsizetype countLessThan(const QString& text)
{
    const char16_t* data = QStringView(text).utf16();
    return std::count(data, data + text.size(), u'<');
}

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

    if (tidy.isEmpty()) {
        std::printf("  tidy: not installed, skipped\n");
        return;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("page-%1.htm").arg(characters));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0) {
        std::printf("  tidy: cannot write %s, skipped\n", qPrintable(path));
        return;
    }
    file.close();
    const int tidyRuns = characters > 2 * kOneMB ? 1 : 3;
    bool ran = true;
    const Figures t = timeIt(tidyRuns, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), path});
        ran = ran && process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
    });
    if (ran)
        std::printf(
            "  tidy -q -e (process)          best %8.2f ms   median %8.2f ms   (%d run%s)\n",
            t.best, t.median, tidyRuns, tidyRuns > 1 ? "s" : "");
    else
        std::printf("  tidy: did not run to the end, skipped\n");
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
