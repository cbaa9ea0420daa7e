// Nesting check figures: checkNesting over generated pages from 64 KB to 64 MB, so that a cost
// growing faster than the text shows as a slope, beside one plain scan of the same text and
// beside `tidy -q -e` on the same page written to a file; then the hard cases (deep nesting, a
// finding at every few tags, long quoted values, nothing but "<"); then the whole command as
// the user runs it with tidy switched off: the editor's text checked on the worker and the
// findings listed in the Problems panel.
//
// Target: 10 MB in at most 100 ms (Release build). A plain main that prints its figures: tidy
// runs as a separate process, which Google Benchmark's loop would not time sensibly.

#include "benchpage.h"

#include "editor/exacttextedit.h"
#include "validator/nestingcheck.h"
#include "validator/pagechecker.h"
#include "validator/ui/problemspanel.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

qsizetype volatile g_sink = 0;
constexpr int kLabelWidth = 34;

Stats benchCheck(const char* label, const QString& text, int runs)
{
    qsizetype findings = 0;
    const Stats check = timeIt(runs, [&] { findings = checkNesting(text).size(); });
    std::printf("  %-*s best %8.2f ms   median %8.2f ms   (%lld findings)\n", kLabelWidth, label,
                check.best, check.median, static_cast<long long>(findings));
    return check;
}

// The check over a page of the given size beside its peers; returns the peers' medians.
std::vector<Peer> benchSize(const char* label, qsizetype characters, int runs, const QString& tidy,
                            const QString& folder)
{
    const QString page = generatePage(characters, 2024);
    std::printf("\n%s page: %lld characters\n", label, static_cast<long long>(page.size()));
    benchCheck("checkNesting", page, runs);
    const Stats floor = timeIt(runs, [&] { g_sink = g_sink + countLessThan(page); });
    std::printf("  %-*s best %8.2f ms   median %8.2f ms\n", kLabelWidth,
                "one plain scan (count '<')", floor.best, floor.median);

    std::vector<Peer> peers;
    if (characters <= 10 * kOneMB) // above, tidy takes seconds and adds nothing
        if (const std::optional<double> ms = printTidyFigures(tidy, page, folder, kLabelWidth + 1))
            peers.push_back({"tidy -q -e", *ms});
    peers.push_back({"one scan", floor.median});
    return peers;
}

// The command as the user runs it, tidy switched off: the editor's exact text checked on the
// worker and the findings listed in the Problems panel, laid out and drawn.
Stats benchPanel(const char* label, const QString& text, int runs)
{
    ExactTextEdit editor;
    editor.setWholeText(text);
    PageChecker checker({[&] { return editor.wholeText(); }, [&] { return editor.exactLength(); },
                         [&](qsizetype at) { return editor.textDocument().at(at); }});
    PageCheckOptions nestingOnly;
    nestingOnly.tidy = false;
    checker.setOptions(nestingOnly);
    ProblemsPanel panel(editor, checker);
    panel.resize(900, 200);
    panel.show();
    const Stats f = timeIt(runs, [&] {
        checker.textReplaced(); // as when the page is shown: its problems go, to be found again
        checker.checkNow();
        while (checker.status() != PageChecker::Status::Current)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents(); // lay out and paint the list
    });
    std::printf("  %-*s best %8.2f ms   median %8.2f ms   (%lld findings)\n", kLabelWidth, label,
                f.best, f.median, static_cast<long long>(checker.problems().size()));
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf("cannot make a temporary folder\n");
        return 1;
    }
    std::printf("Nesting check: target <= 100 ms over 10 MB (Release build)\n");
    std::printf("tidy: %s\n", tidy.isEmpty() ? "not found" : qPrintable(tidy));
    benchSize("64 KB", 64 * 1024, 51, tidy, folder.path());
    benchSize("1 MB", kOneMB, 21, tidy, folder.path());
    benchSize("4 MB", 4 * kOneMB, 11, tidy, folder.path());
    const std::vector<Peer> peers = benchSize("10 MB", 10 * kOneMB, 11, tidy, folder.path());
    benchSize("16 MB", 16 * kOneMB, 7, tidy, folder.path());
    benchSize("64 MB", 64 * kOneMB, 3, tidy, folder.path());

    std::printf("\nhard cases, 10 MB each:\n");
    const qsizetype size = 10 * kOneMB;
    benchCheck("<div> never closed, deepest stack", repeatBlock(QStringLiteral("<div>"), size), 3);
    benchCheck("<b><i>x</b></i>, a finding each",
               repeatBlock(QStringLiteral("<b><i>x</b></i>\r\n"), size), 3);
    benchCheck("</span> closing nothing", repeatBlock(QStringLiteral("</span>\n"), size), 3);
    benchCheck("<li> across <b>, a finding each",
               QStringLiteral("<ul>") + repeatBlock(QStringLiteral("<li><b>x\n"), size), 3);
    benchCheck("long quoted values with '>'",
               repeatBlock(QStringLiteral("<a title=\"") + QString(2000, QLatin1Char('>'))
                               + QStringLiteral("\">x</a>\r\n"),
                           size),
               3);
    benchCheck("nothing but '<'", QString(size, QLatin1Char('<')), 3);
    benchCheck("one script, never closed",
               QStringLiteral("<script>") + repeatBlock(QStringLiteral("if (a</b) x();\n"), size),
               3);

    std::printf("\nthe command, from the editor's text to the listed findings:\n");
    const Stats command = benchPanel("10 MB page", generatePage(size, 2024), 11);
    benchPanel("10 MB, a finding each line",
               repeatBlock(QStringLiteral("<b><i>x</b></i>\r\n"), size), 3);
    reportRow("nesting check, 10 MB, text to findings listed", "ms", command,
              Target::medianAtMost(100), peers);
    return 0;
}
