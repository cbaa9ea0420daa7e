// A minified page, one line of 5 MB, open in the real main window: the CPU the program burns
// while nobody touches it (the caret blinking), and how long a key takes to be answered.
// Not a test: it prints its figures.

#include "benchprogram.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>

using namespace pagewick::bench;

namespace {

// Counts the edit control's repaints, to show the caret really blinked while idle.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    const QByteArray page = makeOneLinePage(5 * kOneMB);
    const double openMs = p.open(page);
    p.placeCaret(int(page.size() / 2));

    PaintCounter counter;
    p.editor()->viewport()->installEventFilter(&counter);
    constexpr int kIdleMs = 4000;
    const double cpu0 = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double idle = (cpuSeconds() - cpu0) / (kIdleMs / 1000.0) * 100.0;
    const int blinks = counter.paints;

    std::vector<double> middle, start;
    for (int n = 0; n < 20; ++n)
        middle.push_back(p.typeKey(n));
    p.placeCaret(0);
    for (int n = 0; n < 20; ++n)
        start.push_back(p.typeKey(n));
    const Stats m = summarise(middle), s = summarise(start);

    std::printf("== One line of 5 MB (%lld bytes), opened in %.0f ms\n",
                static_cast<long long>(page.size()), openMs);
    std::printf(
        "   idle with the caret blinking (%d repaints in %d s): %.1f%% CPU   [target < 2%%]\n",
        blinks, kIdleMs / 1000, idle);
    std::printf("   key answered, in the middle of the line: median %.1f ms, worst %.1f ms;\n"
                "   at its start: median %.1f ms, worst %.1f ms   [target <= 50 ms]\n",
                m.median, m.worst, s.median, s.worst);
    return 0;
}
