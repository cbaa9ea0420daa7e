// Site tools over a generated site: the link check and find in files, each beside reading and
// decoding every file (what any pass over the site costs at least). The site has 20,000 pages
// of about 200 MB in all unless the arguments say otherwise:
//
//     bench_site [pages [megabytes]]
//
// A tenth of the site is measured first, so that a cost growing faster than the site shows.
// The full size gives the table's rows, with more: the longest time the owner's thread waits
// for its event loop while a link check delivers its results to it, and, through the real main
// window, how long a key typed into the editor waits while the site panel checks the links
// or finds in files and lists what it finds. Not a test.

#include "benchsupport.h"
#include "keyprobe.h"
#include "shownmainwindow.h"

#include "app/sitecommands.h"
#include "site/findinfiles.h"
#include "site/linkcheck.h"
#include "site/sitetasks.h"
#include "site/ui/sitepanel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

constexpr int kPagesPerSection = 200;

QByteArray pageName(int page)
{
    return QByteArray("sec") + QByteArray::number(page / kPagesPerSection) + "/page"
        + QByteArray::number(page % kPagesPerSection) + ".htm";
}

// A page of about bytes bytes in CR LF lines: a head with its style sheet, a bar of links
// to the home page, its section and other pages (some to a #part of them), a picture with a
// srcset, then parts with ids, each a paragraph of prose with a link or two. One page in 50
// has a broken link of each kind; one in 100 holds the word "needle".
QByteArray makePage(int page, int pages, qsizetype bytes)
{
    const auto number = [](qint64 n) { return QByteArray::number(n); };
    const auto other = [&](qint64 salt) { return int((page * 7919LL + salt * 104729LL) % pages); };
    QByteArray out;
    out.reserve(bytes + 512);
    out += "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Page " + number(page)
        + "</title>\r\n<link rel=\"stylesheet\" href=\"../css/site.css\">\r\n</head><body>\r\n";
    out += "<nav><a href=\"../index.htm\">Home</a> <a href=\"index.htm\">Section</a> <a href=\"../"
        + pageName(other(1)) + "\">Next</a> <a href=\"../" + pageName(other(2))
        + "#part2\">Other</a> <a href=\"https://example.com/\">Out</a></nav>\r\n";
    const QByteArray picture = "../images/pic" + number(page % 100);
    out += "<img src=\"" + picture + ".png\" srcset=\"" + picture + ".png 1x, " + picture
        + "@2x.png 2x\" alt=\"\" style=\"background: url(../images/bg.png)\">\r\n";
    if (page % 50 == 0)
        out += "<p><a href=\"gone.htm\">gone</a> <img src=\"../Images/pic1.png\"> <a "
               "href=\"#nowhere\">here</a> <a href=\"C:\\site\\page.htm\">mine</a></p>\r\n";
    for (int part = 0; out.size() < bytes; ++part) {
        out += "<h2 id=\"part" + number(part) + "\">Part " + number(part) + "</h2>\r\n<p>";
        out += "Words of the page follow one another with caf\xc3\xa9 and &amp; in them, ";
        out += "<a href=\"../" + pageName(other(part + 3)) + "\">a page</a> and ";
        out += "<a href=\"#part" + number(part / 2) + "\">an earlier part</a>; ";
        if (page % 100 == 0 && part == 3)
            out += "the needle is here; ";
        out += "more words to fill the line as prose does, line after line of it.</p>\r\n";
    }
    return out;
}

struct Site {
    QTemporaryDir dir;
    qsizetype files = 0;
    qsizetype bytes = 0;
};

bool makeSite(Site& site, int pages, qsizetype bytes)
{
    if (!site.dir.isValid())
        return false;
    const QDir root(site.dir.path());
    const qsizetype perPage = bytes / std::max(1, pages);
    const auto put = [&](const QString& name, const QByteArray& content) {
        if (!root.mkpath(QFileInfo(root.filePath(name)).path())
            || !writeFile(root.filePath(name), content))
            return false;
        ++site.files;
        site.bytes += content.size();
        return true;
    };
    bool ok = put("index.htm", "<html><body><a href=\"sec0/page0.htm\">start</a></body></html>")
        && put("css/site.css",
               "@import url(base.css);\r\nbody { background: url(\"../images/bg.png\") }\r\n")
        && put("css/base.css", "p { margin: 0 }\r\n") && put("images/bg.png", "png");
    for (int i = 0; ok && i < 100; ++i)
        ok = put(QStringLiteral("images/pic%1.png").arg(i), "png")
            && put(QStringLiteral("images/pic%1@2x.png").arg(i), "png");
    for (int section = 0; ok && section * kPagesPerSection < pages; ++section)
        ok = put(QStringLiteral("sec%1/index.htm").arg(section), "<html><body></body></html>");
    for (int page = 0; ok && page < pages; ++page)
        ok = put(QString::fromLatin1(pageName(page)), makePage(page, pages, perPage));
    return ok;
}

// Wall time as the table's figure, and the CPU time of the whole process per run beside it:
// on a machine that other work keeps busy, the CPU time shows the cost of the work itself.
template <typename F> Stats timeWithCpu(int runs, double* cpuMsPerRun, F&& f)
{
    const double cpu = cpuSeconds();
    const Stats wall = timeIt(runs, f);
    *cpuMsPerRun = (cpuSeconds() - cpu) * 1000 / runs;
    return wall;
}

// Reading and decoding every page, on as many threads as the tools use.
Stats timeReading(const Site& site, int runs, double* cpuMsPerRun)
{
    SiteRun run;
    const SiteFolder folder(site.dir.path(), run);
    QStringList paths;
    for (const QString& file : folder.files())
        paths << folder.root() + u'/' + file;
    std::atomic<qsizetype> characters = 0;
    return timeWithCpu(runs, cpuMsPerRun, [&] {
        forEachIndex(paths.size(), run, [&](qsizetype i, int) {
            const SiteText text = readSiteText(paths[i], {}, {});
            characters += text.text ? text.text->size() : 0;
        });
    });
}

struct Figures {
    Stats reading;
    Stats links;
    Stats find;
};

Figures measure(const Site& site, int runs)
{
    Figures figures;
    double cpu = 0;
    figures.reading = timeReading(site, runs, &cpu);
    std::printf("  read and decode every file   median %8.1f ms   worst %8.1f ms   cpu %8.1f ms\n",
                figures.reading.median, figures.reading.worst, cpu);

    LinkCheckSummary checked;
    figures.links = timeWithCpu(runs, &cpu, [&] {
        LinkCheckRequest request;
        request.folder = site.dir.path();
        SiteRun run;
        checked = checkLinks(request, run);
    });
    std::printf("  link check                   median %8.1f ms   worst %8.1f ms   cpu %8.1f ms   "
                "(%lld files, %lld links, %lld problems, %lld outside)\n",
                figures.links.median, figures.links.worst, cpu,
                static_cast<long long>(checked.files), static_cast<long long>(checked.links),
                static_cast<long long>(checked.problems), static_cast<long long>(checked.outside));

    FindInFilesSummary found;
    figures.find = timeWithCpu(runs, &cpu, [&] {
        FindInFilesRequest request;
        request.folder = site.dir.path();
        request.pattern = QStringLiteral("needle");
        SiteRun run;
        found = findInFiles(request, run);
    });
    std::printf(
        "  find in files \"needle\"       median %8.1f ms   worst %8.1f ms   cpu %8.1f ms   "
        "(%lld files, %lld matches)\n",
        figures.find.median, figures.find.worst, cpu, static_cast<long long>(found.files),
        static_cast<long long>(found.matches));

    FindInFilesSummary replaced;
    qsizetype changed = 0;
    const Stats replace = timeIt(1, [&] {
        FindInFilesRequest request;
        request.folder = site.dir.path();
        request.pattern = QStringLiteral("caf\u00e9");
        request.replacement = QStringLiteral("tea room");
        request.found = [&](FileMatches file) { changed += file.replacement ? 1 : 0; };
        SiteRun run;
        replaced = findInFiles(request, run);
    });
    std::printf("  replace in files (every page) %8.1f ms   (%lld files, %lld matches)\n",
                replace.median, static_cast<long long>(changed),
                static_cast<long long>(replaced.matches));
    return figures;
}

// The longest wait of the owner's event loop, in ms over a timer of 5 ms, while a link
// check runs and delivers its findings to it.
double ownerWaitDuringCheck(const Site& site, qsizetype* batches)
{
    LinkCheckTask task;
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer since;
    double longest = 0;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, elapsedMs(since) - 5);
        since.start();
    });
    QObject::connect(&task, &LinkCheckTask::found, [&](const QList<PageLinks>&) { ++*batches; });
    QObject::connect(&task, &LinkCheckTask::finished, &loop, &QEventLoop::quit);
    LinkCheckRequest request;
    request.folder = site.dir.path();
    since.start();
    tick.start();
    task.start(request);
    loop.exec();
    return longest;
}

struct KeyWaits {
    Stats keys;         // each key's wait, from its press being sent until its release handled
    double run = 0;     // from the start until the panel showed the run's end
    qsizetype rows = 0; // pages the panel lists at the end
};

// Types into the editor of the real main window, a key every 5 ms, while the site panel runs
// a link check (or a find in files for "needle") over the site and lists its results.
KeyWaits keyWaitsDuringRun(ShownMainWindow& shown, const Site& site, bool links)
{
    MainWindow& window = shown.window;
    window.command(commands::kFindInFiles)->trigger(); // makes the panel
    SitePanel* panel = window.site().sitePanel();
    KeyProbe probe(shown.editor());
    QSignalSpy finished(panel, &SitePanel::runFinished);
    std::vector<double> waits;
    QElapsedTimer clock;
    clock.start();
    if (links) {
        panel->checkLinks(site.dir.path());
    } else {
        panel->showFind(site.dir.path());
        panel->findEdit->setText(QStringLiteral("needle"));
        panel->start();
    }
    KeyWaits result;
    while (finished.isEmpty()) {
        waits.push_back(probe.send());
        QTest::qWait(5);
        if (clock.elapsed() > 120000) {
            std::puts("   (the run did not end within two minutes)");
            break;
        }
    }
    result.run = elapsedMs(clock);
    result.keys = summarise(waits);
    result.rows = panel->results()->rowCount();
    // The letters typed go, so that the next run types into the same page.
    shown.editor()->setWholeText(QString());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const double megabytes = argc > 2 ? std::max(0.01, std::atof(argv[2])) : 200;
    std::printf("site tools on %d threads\n", siteThreadCount());

    for (const int part : {10, 1}) {
        const int sitePages = std::max(1, pages / part);
        Site site;
        QElapsedTimer made;
        made.start();
        if (!makeSite(site, sitePages, qsizetype(megabytes * double(kOneMB) / part))) {
            std::puts("cannot write the site");
            return 1;
        }
        std::printf("\n%d pages, %lld files, %.1f MB (written in %.1f s)\n", sitePages,
                    static_cast<long long>(site.files), double(site.bytes) / double(kOneMB),
                    elapsedMs(made) / 1000);
        const Figures figures = measure(site, part == 1 ? 3 : 5);
        if (part != 1)
            continue;

        const std::string size = std::to_string(sitePages) + " pages ("
            + formatNumber(double(site.bytes) / double(kOneMB)) + " MB)";
        const std::vector<Peer> reading{{"read+decode every file", figures.reading.median}};
        reportRow("link check, " + size, "ms", figures.links, Target::medianAtMost(5000), reading);
        reportRow("find in files, " + size, "ms", figures.find, Target::medianAtMost(2000),
                  reading);
        qsizetype batches = 0;
        const double wait = ownerWaitDuringCheck(site, &batches);
        std::printf("  owner's event loop during a link check: longest wait %.1f ms, %lld "
                    "batches delivered\n",
                    wait, static_cast<long long>(batches));
        reportRow("owner thread's longest wait during a link check", "ms", single(wait),
                  Target::atMost(50));

        ShownMainWindow shown;
        if (!shown.show()) {
            std::puts("the main window never came up");
            return 1;
        }
        for (const bool links : {true, false}) {
            const KeyWaits waits = keyWaitsDuringRun(shown, site, links);
            const char* what = links ? "link check" : "find in files";
            std::printf("  key waits in the main window during the panel's %s: median %.1f ms, "
                        "worst %.1f ms over %d keys; the run took %.0f ms and lists %lld "
                        "pages\n",
                        what, waits.keys.median, waits.keys.worst, waits.keys.runs, waits.run,
                        static_cast<long long>(waits.rows));
            reportRow(std::string("key wait in the main window during the panel's ") + what, "ms",
                      waits.keys, Target::worstAtMost(50));
        }
    }
    return 0;
}
