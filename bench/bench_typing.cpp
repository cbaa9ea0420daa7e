// Typing, Undo and Redo through the real main window on pages from 1 MB to 64 MB: the time a
// key takes from its press until it is drawn, at the end of the page and in its middle, so a
// cost that grows with the page shows as a slope; the key release alone (the snapshot
// recorded, and drawn) beside it. Then the same keys on 10 MB with the comforts a user has on:
// the status bar, syntax colours and the journal of unsaved work. Not a test: it prints its
// figures. Arguments, for profiling: the page sizes in MB to type on (default 1 4 10 16 64);
// "comforts" [MB] types only with the comforts on, on a page of 10 MB or the size given.

#include "benchprogram.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace pagewick::bench;

namespace {

constexpr int kKeys = 200;

struct Keys {
    Stats key;     // press and release, each drawn
    Stats release; // the release alone
};

Keys typeKeys(Program& p, int offset)
{
    p.placeCaret(offset);
    for (int n = 0; n < 5; ++n) // the first key scrolls and lays out the screen
        p.typeKey(n);
    std::vector<double> keys, releases;
    for (int n = 0; n < kKeys; ++n) {
        keys.push_back(p.typeKey(n));
        releases.push_back(p.lastRelease);
    }
    return {summarise(keys), summarise(releases)};
}

void undoAndRedo(Program& p)
{
    const QByteArray page = makePage(10 * kOneMB);
    p.open(page);
    const int middle = int(page.size() / 2);
    std::vector<double> undo, redo;
    for (int n = 0; n < 30; ++n) {
        p.placeCaret(middle);
        p.typeKey(n);
        undo.push_back(p.runCommand(pagewick::commands::kUndo));
        redo.push_back(p.runCommand(pagewick::commands::kRedo));
    }
    const QString text = p.editor()->wholeText();
    const Stats u = summarise(undo), r = summarise(redo);
    std::printf("== Undo and Redo of one key on a 10 MB page (%lld characters)\n",
                static_cast<long long>(text.size()));
    std::printf("   Undo median %.2f ms, worst %.2f ms; Redo median %.2f ms, worst %.2f ms"
                "   [target <= 5 ms]\n",
                u.median, u.worst, r.median, r.worst);
    reportRow("Undo of one key, 10 MB", "ms", u, Target::medianAtMost(5));
    reportRow("Redo of one key, 10 MB", "ms", r, Target::medianAtMost(5));
    p.closeDocument();
}

void printHeading(const char* what)
{
    std::printf("== Typing in the main window (offscreen)%s: %d keys, each pressed and released,\n"
                "   each drawn; per key in ms, and the release alone (snapshot recorded)\n",
                what, kKeys);
    std::printf("   %-6s %7s   %-17s   %-17s   %-17s\n", "page", "open", "at the end",
                "in the middle", "release (middle)");
    std::printf("   %-6s %7s   %8s %8s   %8s %8s   %8s %8s\n", "", "ms", "median", "worst",
                "median", "worst", "median", "worst");
}

struct AtTen {
    Keys end, middle;
};

// Types on a page of mb MB at its end and in its middle; prints a line of the table.
AtTen typeOn(Program& p, int mb)
{
    const QByteArray page = makePage(mb * kOneMB);
    const double openMs = p.open(page);
    AtTen at{typeKeys(p, int(page.size())), typeKeys(p, int(page.size() / 2))};
    std::printf("   %3d MB %7.0f   %8.3f %8.3f   %8.3f %8.3f   %8.3f %8.3f\n", mb, openMs,
                at.end.key.median, at.end.key.worst, at.middle.key.median, at.middle.key.worst,
                at.middle.release.median, at.middle.release.worst);
    std::fflush(stdout);
    p.closeDocument();
    return at;
}

// The comforts on: status bar (always shown), syntax colours, the journal of unsaved work with
// the program's own delays. Rows beside the same keys without them.
void typeWithComforts(const AtTen* plain, int mb = 10)
{
    Program p(Comforts{true});
    printHeading(", status bar, syntax colours and journal on");
    const AtTen at = typeOn(p, mb);
    if (!plain)
        return;
    const auto without = [](double median) {
        return std::vector<Peer>{{"colours and journal off", median}};
    };
    reportRow("key release, 10 MB, colours + journal on", "ms", at.middle.release,
              Target::medianAtMost(16), without(plain->middle.release.median));
    reportRow("key at the end, 10 MB, colours + journal on", "ms", at.end.key,
              Target::medianAtMost(0.3), without(plain->end.key.median));
    reportRow("key in the middle, 10 MB, colours + journal on", "ms", at.middle.key,
              Target::medianAtMost(1), without(plain->middle.key.median));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "comforts") == 0) {
        typeWithComforts(nullptr, argc > 2 ? std::atoi(argv[2]) : 10);
        return 0;
    }

    std::vector<int> sizes = {1, 4, 10, 16, 64};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
    }
    AtTen first, ten, last;
    {
        Program p;
        printHeading("");
        for (int mb : sizes) {
            const AtTen at = typeOn(p, mb);
            if (mb == sizes.front())
                first = at;
            if (mb == 10)
                ten = at;
            last = at;
        }
        std::printf("   [targets on 10 MB: median <= 0.3 ms at the end, <= 1 ms in the middle;\n"
                    "   the release alone median <= 16 ms]\n");
        std::printf(
            "   %d MB / %d MB, median: at the end %.2f, in the middle %.2f   [target <= 2]\n",
            sizes.back(), sizes.front(), last.end.key.median / first.end.key.median,
            last.middle.key.median / first.middle.key.median);

        // Line ends of more than one kind: LF lines with one CR LF among them, as a snippet
        // inserted into a page written on Unix leaves them.
        QByteArray mixed = makePage(10 * kOneMB).replace("\r\n", "\n");
        mixed.insert(mixed.size() / 3, "<br>\r\n");
        p.open(mixed);
        const Keys mixedEnd = typeKeys(p, int(mixed.size()));
        const Keys mixedMiddle = typeKeys(p, int(mixed.size() / 2));
        std::printf("   10 MB with mixed line ends: at the end median %.3f ms, worst %.3f ms; in "
                    "the middle\n   median %.3f ms, worst %.3f ms\n",
                    mixedEnd.key.median, mixedEnd.key.worst, mixedMiddle.key.median,
                    mixedMiddle.key.worst);
        p.closeDocument();

        const bool standard = sizes.front() == 1 && sizes.back() == 64 && ten.end.key.runs > 0;
        if (standard) {
            reportRow("key release, 10 MB (snapshot recorded)", "ms", ten.middle.release,
                      Target::medianAtMost(16));
            reportRow("key at the end, 10 MB", "ms", ten.end.key, Target::medianAtMost(0.3));
            reportRow("key in the middle, 10 MB", "ms", ten.middle.key, Target::medianAtMost(1));
            reportRow("key at the end, 64 MB", "ms", last.end.key, Target::ratioAtMost(2),
                      {{"1 MB", first.end.key.median}});
            reportRow("key in the middle, 64 MB", "ms", last.middle.key, Target::ratioAtMost(2),
                      {{"1 MB", first.middle.key.median}});
        }
        undoAndRedo(p);
    }
    typeWithComforts(ten.end.key.runs > 0 ? &ten : nullptr);
    return 0;
}
