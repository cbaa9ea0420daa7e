// Memory with a 10 MB page open in the real main window: resident memory after opening and
// after 400 keys, and how many copies of the text the program keeps beside the edit control
// (the heap it holds less what the bare control holds for the same text, in texts).
// Not a test: it prints its figures.

#include "benchprogram.h"

#include "text/textcodec.h"

#include <cstdio>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

// Heap the bare control holds for the text, the text itself not counted.
double bareControlMB(const QString& text)
{
    const double before = heapMB();
    double held = 0;
    {
        BareControl bare;
        bare.setPlainText(text);
        settle();
        held = heapMB() - before;
    }
    settle();
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray page = makePage(10 * kOneMB);
    const double textMB = double(page.size()) * 2 / double(kOneMB); // UTF-16
    const double controlMB = bareControlMB(decodeDocument(page).text);
    malloc_trim(0);

    Program p;
    const double heapStart = heapMB();
    const double rssStart = rssMB();
    p.open(page);
    const double heapOpen = heapMB();
    const double rssOpen = rssMB();
    p.placeCaret(int(page.size() / 2));
    for (int n = 0; n < 400; ++n)
        p.typeKey(n);
    const double heapTyped = heapMB();
    const double rssTyped = rssMB();

    const auto copies = [&](double heap) { return (heap - heapStart - controlMB) / textMB; };
    std::printf("== Memory with a 10 MB page open (the text is %.1f MB in memory; the bare edit\n"
                "   control holds %.1f MB for it)\n",
                textMB, controlMB);
    std::printf("   resident: %.1f MB before opening, %.1f MB after opening, %.1f MB after 400 "
                "keys\n",
                rssStart, rssOpen, rssTyped);
    std::printf("   growth from opening to 400 keys typed: %.2f MB resident, %.2f MB heap"
                "   [target <= 1 MB]\n",
                rssTyped - rssOpen, heapTyped - heapOpen);
    std::printf("   copies of the text beside the control: %.2f after opening, %.2f after 400 keys"
                "   [target: 1]\n",
                copies(heapOpen), copies(heapTyped));
    reportRow("resident growth, 400 keys on 10 MB", "MB", single(rssTyped - rssOpen),
              Target::atMost(1));
    return 0;
}
