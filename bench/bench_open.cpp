// Opening a 10 MB page through the program (File > Open until the page is drawn) beside the
// bare edit control loading the same text, in the same run: what the program adds to the
// control's own work. Not a test: it prints its figures.

#include "benchprogram.h"

#include "workspace/textcodec.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

double bareLoadMs(const QString& text, const QFont& font)
{
    QPlainTextEdit bare;
    bare.setUndoRedoEnabled(false);
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setFont(font);
    bare.resize(900, 700);
    bare.show();
    settle();
    QElapsedTimer t;
    t.start();
    bare.setPlainText(text);
    settle();
    return elapsedMs(t);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray page = makePage(10 * kOneMB);
    const QString text = decodeDocument(page).text;

    Program p;
    std::vector<double> bare, program;
    for (int run = 0; run < 7; ++run) {
        bare.push_back(bareLoadMs(text, p.editor()->font()));
        program.push_back(p.open(page));
        p.closeDocument();
    }
    const Stats b = summarise(bare), o = summarise(program);
    std::printf("== Open a 10 MB page (%lld bytes), %zu runs each, alternating\n",
                static_cast<long long>(page.size()), bare.size());
    std::printf(
        "   bare control, setPlainText of the decoded text: median %.1f ms, worst %.1f ms\n",
        b.median, b.worst);
    std::printf("   through the program, File > Open to drawn:     median %.1f ms, worst %.1f ms\n",
                o.median, o.worst);
    std::printf("   program / bare control: %.2f   [target <= 1.1]; the program adds %.1f ms"
                "   [target <= 50 ms]\n",
                o.median / b.median, o.median - b.median);
    // On a busy machine the quickest run of each is the one least disturbed.
    const double bareBest = *std::min_element(bare.begin(), bare.end());
    const double programBest = *std::min_element(program.begin(), program.end());
    std::printf("   quickest runs: bare %.1f ms, program %.1f ms, ratio %.2f\n", bareBest,
                programBest, programBest / bareBest);
    return 0;
}
