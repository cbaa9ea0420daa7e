// Typing, Undo and Redo through the real main window on pages from 1 MB to 64 MB: the time a
// key takes from its press until it is drawn, at the end of the page and in its middle, so a
// cost that grows with the page shows as a slope. Not a test: it prints its figures.
// Arguments, for profiling: the page sizes in MB to type on (default 1 4 10 16 64).

#include "benchprogram.h"

#include <cstdio>
#include <cstdlib>

using namespace pagewick::bench;

namespace {

constexpr int kKeys = 200;

Stats typeKeys(Program& p, int offset)
{
    p.placeCaret(offset);
    for (int n = 0; n < 5; ++n) // the first key scrolls and lays out the screen
        p.typeKey(n);
    std::vector<double> ms;
    for (int n = 0; n < kKeys; ++n)
        ms.push_back(p.typeKey(n));
    return summarise(ms);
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
        undo.push_back(p.runCommand("undo"));
        redo.push_back(p.runCommand("redo"));
    }
    const QString text = p.editor()->wholeText();
    const Stats u = summarise(undo), r = summarise(redo);
    std::printf("== Undo and Redo of one key on a 10 MB page (%lld characters)\n",
                static_cast<long long>(text.size()));
    std::printf("   Undo median %.2f ms, worst %.2f ms; Redo median %.2f ms, worst %.2f ms"
                "   [target <= 5 ms]\n",
                u.median, u.worst, r.median, r.worst);
    p.closeDocument();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;

    std::printf("== Typing in the main window (offscreen): %d keys, each pressed, released and\n"
                "   drawn; per key in ms\n",
                kKeys);
    std::printf("   %-6s %9s   %-20s   %-20s\n", "page", "open", "at the end", "in the middle");
    std::printf("   %-6s %9s   %9s %10s   %9s %10s\n", "", "ms", "median", "worst", "median",
                "worst");
    Stats first[2], last[2];
    std::vector<int> sizes = {1, 4, 10, 16, 64};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
    }
    for (int mb : sizes) {
        const QByteArray page = makePage(mb * kOneMB);
        const double openMs = p.open(page);
        const Stats end = typeKeys(p, int(page.size()));
        const Stats middle = typeKeys(p, int(page.size() / 2));
        std::printf("   %3d MB %9.0f   %9.3f %10.3f   %9.3f %10.3f\n", mb, openMs, end.median,
                    end.worst, middle.median, middle.worst);
        std::fflush(stdout);
        if (mb == sizes[0])
            first[0] = end, first[1] = middle;
        last[0] = end, last[1] = middle;
        if (mb == 10)
            std::printf("          [target on 10 MB: median <= 0.3 ms at the end, <= 1 ms in the "
                        "middle]\n");
        p.closeDocument();
    }
    std::printf("   64 MB / 1 MB, median: at the end %.2f, in the middle %.2f   [target <= 2]\n",
                last[0].median / first[0].median, last[1].median / first[1].median);

    // Line ends of more than one kind: LF lines with one CR LF among them, as a snippet
    // inserted into a page written on Unix leaves them.
    QByteArray mixed = makePage(10 * kOneMB).replace("\r\n", "\n");
    mixed.insert(mixed.size() / 3, "<br>\r\n");
    p.open(mixed);
    const Stats mixedEnd = typeKeys(p, int(mixed.size()));
    const Stats mixedMiddle = typeKeys(p, int(mixed.size() / 2));
    std::printf(
        "   10 MB with mixed line ends: at the end median %.3f ms, worst %.3f ms; in the middle"
        "\n   median %.3f ms, worst %.3f ms\n",
        mixedEnd.median, mixedEnd.worst, mixedMiddle.median, mixedMiddle.worst);
    p.closeDocument();

    undoAndRedo(p);
    return 0;
}
