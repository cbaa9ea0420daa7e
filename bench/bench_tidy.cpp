// Figures of the checks that run while the user types: tidy's diagnostics in process (with
// the nesting check, as the worker runs them) over a 100 KB and a 10 MB page, beside
// `tidy -q -e` on the same page written to a file; what the typing thread pays meanwhile
// (copying the text for the worker, moving the problems shown through a key); spelling of one
// screen of 60 lines; re-indenting a page.
//
// Targets (Release build): 100 KB <= 30 ms and 10 MB <= 1.5 s on the worker; a key <= 16 ms
// while the problems of a 10 MB page are shown; one screen spelt <= 2 ms.
//
// A plain main that prints its figures: tidy runs as a separate process, which Google
// Benchmark's loop would not time sensibly.

#include "benchpage.h"

#include "spelling/prose.h"
#include "spelling/speller.h"
#include "validator/pagechecker.h"
#include "validator/reindent.h"
#include "text/textchanges.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

constexpr int kLabelWidth = 36;
qsizetype volatile g_sinkSize = 0;

void printFigure(const char* label, const Stats& s, const QString& note = QString())
{
    std::printf("  %-*s best %8.2f ms   median %8.2f ms%s%s\n", kLabelWidth, label, s.best,
                s.median, note.isEmpty() ? "" : "   ", qPrintable(note));
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Milliseconds f takes over runs runs, and the processor time it takes, which a machine busy
// with other work does not inflate: printed beside the elapsed time.
template <typename F> Stats timeWithCpu(const char* label, int runs, F&& f, QString note = {})
{
    std::vector<double> cpu;
    const Stats wall = timeIt(runs, [&] {
        const double before = threadCpuMs();
        note = f();
        cpu.push_back(threadCpuMs() - before);
    });
    const Stats c = summarise(cpu);
    printFigure(label, wall,
                QStringLiteral("(cpu median %1 ms) %2").arg(c.median, 0, 'f', 2).arg(note));
    return wall;
}

// The worker's run over a page of the given size beside tidy's own command; returns both.
std::pair<Stats, std::vector<Peer>> benchPage(const char* label, qsizetype characters, int runs,
                                              const QString& tidy, const QString& folder)
{
    const QString page = generatePage(characters, 2024);
    std::printf("\n%s page: %lld characters\n", label, static_cast<long long>(page.size()));
    timeWithCpu("tidy in process (runTidy)", runs,
                [&] { return QStringLiteral("(%1 problems)").arg(runTidy(page).problems.size()); });
    const Stats worker = timeWithCpu("the worker's run (tidy + nesting)", runs, [&] {
        return QStringLiteral("(%1 problems)").arg(checkPage(page, {}, 1).problems.size());
    });
    std::vector<Peer> peers;
    if (const std::optional<double> ms = printTidyFigures(tidy, page, folder, kLabelWidth + 1))
        peers.push_back({"tidy -q -e", *ms});
    return {worker, peers};
}

// What the typing thread does while a 10 MB page's problems are shown: a key moves them all.
Stats benchKeyWithProblems(const QString& page, int runs)
{
    const QList<Problem> found = checkPage(page, {}, 1).problems;
    QString text = page;
    const qsizetype at = text.indexOf(QStringLiteral("<body>")) + 6;
    QList<Problem> shown = found;
    const Stats key = timeWithCpu("a key before every problem moves them", runs, [&] {
        TextChanges changes;
        changes.record(at, QString(), QStringLiteral("x"));
        text.insert(at, u'x');
        shown = moveProblems(shown, changes, text);
        return QStringLiteral("(%1 problems shown)").arg(shown.size());
    });
    timeWithCpu("the copy the worker gets at its start", runs, [&] {
        const QString shared = text;
        const QString own(shared.constData(), shared.size());
        g_sinkSize = own.size();
        return QString();
    });
    return key;
}

// One screen: 60 visible lines, read from 20 lines of context before them.
Stats benchSpelling(const QString& page, int runs)
{
    QList<PageLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i] == u'\n') {
            const qsizetype end = i > start && page[i - 1] == u'\r' ? i - 1 : i;
            lines.append({start, QStringView(page).sliced(start, end - start)});
            start = i + 1;
        }
    }
    const std::optional<DictionaryFiles> files = dictionaryFor(u"en_US", installedDictionaries());
    if (!files) {
        std::printf("  spelling: no en_US dictionary installed, skipped\n");
        return {};
    }
    QElapsedTimer load;
    load.start();
    auto dictionary = HunspellDictionary::open(files->affixPath, files->wordsPath);
    std::printf("  %-*s %8.2f ms\n", kLabelWidth, "loading the en_US dictionary", elapsedMs(load));
    Speller speller(std::move(dictionary), QString());

    const qsizetype first = lines.size() / 2;
    const QList<PageLine> screen = lines.mid(first - kProseContextLines, kProseContextLines + 60);
    qsizetype words = 0;
    qsizetype misspelt = 0;
    const Stats scan
        = timeIt(runs, [&] { words = proseWordsOfLines(screen, kProseContextLines).size(); });
    printFigure("prose of one screen (60 lines)", scan, QStringLiteral("(%1 words)").arg(words));
    // Every screen a different one, so that no verdict is remembered from the run before.
    std::vector<double> cold;
    for (int r = 0; r < runs; ++r) {
        const QList<PageLine> other = lines.mid(first + qsizetype(r + 1) * 100 - kProseContextLines,
                                                kProseContextLines + 60);
        Speller fresh(HunspellDictionary::open(files->affixPath, files->wordsPath), QString());
        QElapsedTimer t;
        t.start();
        misspelt = fresh.misspelt(proseWordsOfLines(other, kProseContextLines)).size();
        cold.push_back(elapsedMs(t));
    }
    const Stats first_time = summarise(cold);
    printFigure("one screen spelt, nothing remembered", first_time,
                QStringLiteral("(%1 misspelt)").arg(misspelt));
    const Stats again = timeIt(runs, [&] {
        misspelt = speller.misspelt(proseWordsOfLines(screen, kProseContextLines)).size();
    });
    printFigure("the same screen again (a key)", again);
    return first_time;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf("cannot make a temporary folder\n");
        return 1;
    }
    std::printf("Checks while typing: tidy 100 KB <= 30 ms, 10 MB <= 1.5 s on the worker; a key "
                "<= 16 ms meanwhile; one screen spelt <= 2 ms (Release build)\n");
    std::printf("tidy: %s\n", tidy.isEmpty() ? "not found" : qPrintable(tidy));

    const auto [small, smallPeers] = benchPage("100 KB", 100 * 1024, 21, tidy, folder.path());
    const auto [large, largePeers] = benchPage("10 MB", 10 * kOneMB, 5, tidy, folder.path());

    std::printf("\nthe typing thread, 10 MB page:\n");
    const QString big = generatePage(10 * kOneMB, 2024);
    const Stats key = benchKeyWithProblems(big, 21);

    std::printf("\nspelling:\n");
    const Stats spelling = benchSpelling(generatePage(kOneMB, 7), 21);

    std::printf("\nre-indent:\n");
    for (const qsizetype size : {qsizetype(100 * 1024), 10 * kOneMB}) {
        const QString page = generatePage(size, 2024);
        qsizetype lines = 0;
        timeWithCpu(size > kOneMB ? "reindent, 10 MB page" : "reindent, 100 KB page",
                    size > kOneMB ? 3 : 21, [&] {
                        lines = qsizetype(reindent(page, QStringLiteral("  ")).changes().size());
                        return QStringLiteral("(%1 lines change)").arg(lines);
                    });
    }

    reportRow("tidy + nesting on the worker, 100 KB page", "ms", small, Target::medianAtMost(30),
              smallPeers);
    reportRow("tidy + nesting on the worker, 10 MB page", "ms", large, Target::medianAtMost(1500),
              largePeers);
    reportRow("a key while a 10 MB page's problems show", "ms", key, Target::worstAtMost(16));
    reportRow("spelling of one screen (60 lines)", "ms", spelling, Target::medianAtMost(2));
    return 0;
}
