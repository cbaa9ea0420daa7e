// The checks while typing as the window pays for them: keys typed into the middle of a 10 MB
// page while its problems are shown (the Problems panel open, the underlines, the counts in
// the status bar) and the misspelt words of the screen underlined, beside the same keys on
// the same page with the checks and spelling switched off; and the lines in view spelt
// through the window, as every key and scroll has them spelt.
//
// Targets (Release build): no key waits longer than 16 ms while the problems of a 10 MB page
// are shown; one screen spelt <= 2 ms.

#include "benchpage.h"
#include "benchprogram.h"

#include "app/problemscommands.h"
#include "app/spellingcommands.h"
#include "app/viewcommands.h"
#include "validator/pagechecker.h"

#include <cstdio>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

constexpr int kKeys = 200;

Stats keysInTheMiddle(Program& p, int offset)
{
    p.editor()->setFocus();
    p.placeCaret(offset);
    for (int n = 0; n < 5; ++n)
        p.typeKey(n);
    std::vector<double> ms;
    for (int n = 0; n < kKeys; ++n)
        ms.push_back(p.typeKey(n));
    return summarise(ms);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    const QByteArray page = generatePage(10 * kOneMB, 2024).toUtf8();
    const int middle = int(page.size() / 2);
    p.window.spelling().chooseLanguage(QStringLiteral("en"));

    // Checks and spelling on, as from the first start; F7 opens the panel and checks at once.
    p.open(page);
    QElapsedTimer check;
    check.start();
    p.window.command(commands::kCheckNesting)->trigger();
    const PageChecker& checker = p.window.problems().checker();
    while (checker.status() != PageChecker::Status::Current && check.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("== A 10 MB page: %lld problems found and shown in %.0f ms (tidy and the nesting "
                "check on the worker)\n",
                static_cast<long long>(checker.problems().size()), elapsedMs(check));
    const Stats shown = keysInTheMiddle(p, middle);
    const Stats spelt = timeIt(50, [&] { p.window.spelling().checkVisibleLines(); });
    std::printf("   %d keys in the middle, the problems shown and the screen spelt: median %.3f "
                "ms, worst %.3f ms\n   the lines in view spelt (%lld misspelt): median %.3f ms, "
                "worst %.3f ms\n",
                kKeys, shown.median, shown.worst,
                static_cast<long long>(p.window.spelling().misspelt().size()), spelt.median,
                spelt.worst);
    p.closeDocument();

    // The same keys on the same page with both switched off.
    p.window.view().setOptionValue(Option::CheckWhileTyping, 0);
    p.window.view().setOptionValue(Option::SpellingWhileTyping, 0);
    p.open(page);
    const Stats off = keysInTheMiddle(p, middle);
    std::printf("   the same keys, checks and spelling off: median %.3f ms, worst %.3f ms\n",
                off.median, off.worst);
    p.closeDocument();

    reportRow("key in 10 MB with its problems shown", "ms", shown, Target::worstAtMost(16),
              {{"checks off", off.median}});
    reportRow("screen spelt in the window", "ms", spelt, Target::medianAtMost(2));
    return 0;
}
