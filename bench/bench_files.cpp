// Opening and saving through the real main window: File > Open until the page is drawn, and
// File > Save until the file is on disk and the window ready, on pages from 1 MB to 64 MB so
// that a cost growing faster than the page shows as a slope. On 10 MB, runs alternate with the
// bare edit control loading the same decoded text (setPlainText until drawn), the peer that
// shows what the program adds to the control's own work. Not a test: it prints its figures.

#include "benchprogram.h"

#include "text/textcodec.h"

#include <QFileInfo>

#include <cstdio>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

double bareLoadMs(const QString& text, const QFont& font)
{
    BareControl bare;
    bare.setFont(font);
    settle();
    QElapsedTimer t;
    t.start();
    bare.setPlainText(text);
    settle();
    return elapsedMs(t);
}

struct OpenAndSave {
    std::vector<double> open, save;
};

// Opens the page, types a key, saves it, closes it; false when the file on disk did not grow
// by the key (Save may end the text with a line break of its own).
bool openTypeSave(Program& p, const QByteArray& page, OpenAndSave& times)
{
    times.open.push_back(p.open(page));
    p.placeCaret(0);
    p.typeKey(0);
    times.save.push_back(p.runCommand(commands::kSave));
    const bool saved = QFileInfo(p.dir.filePath(QStringLiteral("page.htm"))).size() > page.size();
    p.closeDocument();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;

    std::printf("== Open (File > Open to drawn) and Save (File > Save to the window ready) in the\n"
                "   main window, after one key typed; ms\n");
    std::printf("   %-6s %5s   %9s %9s   %9s %9s\n", "page", "runs", "open", "worst", "save",
                "worst");
    for (const int mb : {1, 4, 10, 16, 64}) {
        const QByteArray page = makePage(mb * kOneMB);
        OpenAndSave times;
        std::vector<double> bare;
        const int runs = mb == 10 ? 9 : 1;
        const QString text = mb == 10 ? decodeDocument(page).text : QString();
        for (int run = 0; run < runs; ++run) {
            if (mb == 10)
                bare.push_back(bareLoadMs(text, p.editor()->font()));
            if (!openTypeSave(p, page, times)) {
                std::printf("   the saved file did not grow by the key typed\n");
                return 1;
            }
        }
        const Stats open = summarise(times.open), save = summarise(times.save);
        std::printf("   %3d MB %5d   %9.1f %9.1f   %9.1f %9.1f\n", mb, runs, open.median,
                    open.worst, save.median, save.worst);
        std::fflush(stdout);
        if (mb != 10)
            continue;
        const Stats b = summarise(bare);
        std::printf("          the bare control, setPlainText of the same text to drawn: median "
                    "%.1f ms,\n          worst %.1f ms; the program adds %.1f ms (%.2f times)\n",
                    b.median, b.worst, open.median - b.median, open.median / b.median);
        reportRow("open and show a 10 MB file", "ms", open, Target::medianAtMost(500));
        reportRow("save a 10 MB file", "ms", save, Target::medianAtMost(200));
        reportRow("open 10 MB, program / bare setPlainText", "ms", open, Target::ratioAtMost(1.1),
                  {{"bare setPlainText", b.median}});
    }
    return 0;
}
