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

// CPU while nobody touches the program for a few seconds, with the caret blinking at offset;
// also how many times the editor repainted, to show it blinked.
struct Idle {
    double cpuPercent = 0;
    int repaints = 0;
    bool focused = false;
};

Idle idleAt(Program& p, int offset)
{
    p.placeCaret(offset);
    // The caret blinks only in the active window's focused editor.
    p.window.activateWindow();
    (void)QTest::qWaitForWindowActive(&p.window);
    p.editor()->setFocus();
    settle();
    Idle idle;
    idle.focused = QApplication::focusWidget() == p.editor();
    PaintCounter counter;
    p.editor()->viewport()->installEventFilter(&counter);
    constexpr int kIdleMs = 3000;
    const double cpu0 = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
    loop.exec();
    idle.cpuPercent = (cpuSeconds() - cpu0) / (kIdleMs / 1000.0) * 100.0;
    idle.repaints = counter.paints;
    return idle;
}

std::vector<double> keysAt(Program& p, int offset)
{
    p.placeCaret(offset);
    std::vector<double> ms;
    for (int n = 0; n < 20; ++n)
        ms.push_back(p.typeKey(n));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    const QByteArray page = makeOneLinePage(5 * kOneMB);
    const double openMs = p.open(page);
    std::printf("== One line of 5 MB (%lld bytes), opened in %.0f ms\n",
                static_cast<long long>(page.size()), openMs);
    const int middle = int(page.size() / 2);
    // Two spells of idling at each place; a spell without a blink counts as failed.
    std::vector<double> cpu;
    for (const auto& [where, offset] : {std::pair{"at its start", 0},
                                        {"in its middle", middle},
                                        {"at its start", 0},
                                        {"in its middle", middle}}) {
        const Idle idle = idleAt(p, offset);
        std::printf("   idle, caret blinking %s (%d repaints in 3 s, editor %s): %.1f%% CPU"
                    "   [target < 2%%]\n",
                    where, idle.repaints, idle.focused ? "focused" : "NOT focused",
                    idle.cpuPercent);
        std::fflush(stdout);
        cpu.push_back(idle.focused && idle.repaints > 0 ? idle.cpuPercent : 100);
    }
    std::vector<double> keys;
    for (const auto& [where, offset] : {std::pair{"at its start", 0}, {"in its middle", middle}}) {
        const std::vector<double> ms = keysAt(p, offset);
        const Stats s = summarise(ms);
        std::printf("   key answered %s: median %.1f ms, worst %.1f ms   [target <= 50 ms]\n",
                    where, s.median, s.worst);
        std::fflush(stdout);
        keys.insert(keys.end(), ms.begin(), ms.end());
    }
    reportRow("5 MB one-line page: idle CPU, caret blinking", "%", summarise(cpu),
              Target::worstBelow(2));
    reportRow("5 MB one-line page: a key answered", "ms", summarise(keys), Target::worstAtMost(50));
    return 0;
}
