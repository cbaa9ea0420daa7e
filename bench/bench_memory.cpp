// Memory with a 10 MB page open in the real main window: resident memory after opening and
// after 400 keys, and how many copies of the text the program keeps beside the edit control
// (the heap it holds less what the bare control holds for the same text, in texts). Then the
// resident memory a 10 MB page adds to a fresh process of the program beside what it adds to a
// fresh process holding only the bare edit control: each process started by this one
// ("bare" or "program" as its argument), measured above its own idle memory.
// Not a test: it prints its figures.

#include "benchprogram.h"

#include "text/textcodec.h"

#include <QProcess>
#include <QTextCursor>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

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

// Resident memory once everything waiting has run and malloc has given back what it can.
double settledRssMB()
{
    settle();
    malloc_trim(0);
    return rssMB();
}

// In a process of its own: resident memory idle, with the 10 MB page open, and after 400 keys
// typed in its middle, printed as "@mem <moment> <MB>" for the process that started this one.
template <typename Opened> void measureInProcess(Opened&& open)
{
    const double idle = settledRssMB();
    auto* typeInto = open();
    const double opened = settledRssMB();
    for (int n = 0; n < 400; ++n) {
        QTest::keyClick(typeInto, Qt::Key(Qt::Key_A + n % 26));
        settle();
    }
    const double typed = settledRssMB();
    std::printf("@mem idle %.2f\n@mem open %.2f\n@mem typed %.2f\n", idle, opened, typed);
}

int runBare()
{
    BareControl bare;
    measureInProcess([&bare] {
        {
            const QString text = decodeDocument(makePage(10 * kOneMB)).text;
            bare.setPlainText(text);
        }
        QTextCursor c = bare.textCursor();
        c.setPosition(bare.document()->characterCount() / 2);
        bare.setTextCursor(c);
        return &bare;
    });
    return 0;
}

int runProgram()
{
    Program p;
    measureInProcess([&p] {
        qsizetype size = 0;
        {
            const QByteArray page = makePage(10 * kOneMB);
            size = page.size();
            p.open(page);
        }
        p.placeCaret(int(size / 2));
        return p.editor();
    });
    return 0;
}

// The figures a process of this program printed in the given mode.
std::map<std::string, double> measured(const char* mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    std::map<std::string, double> figures;
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::printf("the %s process failed\n", mode);
        std::exit(1);
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "@mem")
            figures[words[1].toStdString()] = words[2].toDouble();
    }
    if (figures.size() != 3) {
        std::printf("the %s process printed no figures\n", mode);
        std::exit(1);
    }
    return figures;
}

// The bare control's figure and the 20 MB the program may hold beside it, to a tenth of a MB.
double withRoom(double bare)
{
    return std::round((bare + 20) * 10) / 10;
}

void besideTheBareControl()
{
    auto bare = measured("bare");
    auto program = measured("program");
    const auto growth = [](std::map<std::string, double>& m, const char* moment) {
        return m[moment] - m["idle"];
    };
    std::printf("== Resident memory a 10 MB page adds, each in a fresh process, above its idle\n"
                "   memory (MB; resident in brackets)\n");
    std::printf("   %-28s %8s %18s %18s\n", "", "idle", "page open", "after 400 keys");
    for (auto* row : {&bare, &program})
        std::printf("   %-28s %8.1f %9.1f (%6.1f) %9.1f (%6.1f)\n",
                    row == &bare ? "bare edit control" : "Pagewick", (*row)["idle"],
                    growth(*row, "open"), (*row)["open"], growth(*row, "typed"), (*row)["typed"]);
    const double open = growth(program, "open") - growth(bare, "open");
    const double typed = growth(program, "typed") - growth(bare, "typed");
    std::printf("   Pagewick beyond the bare control: %.1f MB with the page open (x%.2f), %.1f MB "
                "after 400 keys (x%.2f)   [target <= 20 MB]\n",
                open, growth(program, "open") / growth(bare, "open"), typed,
                growth(program, "typed") / growth(bare, "typed"));
    reportRow("resident a 10 MB page adds, page open", "MB", single(growth(program, "open")),
              Target::atMost(withRoom(growth(bare, "open"))),
              {{"bare control", growth(bare, "open")}});
    reportRow("resident a 10 MB page adds, after 400 keys", "MB", single(growth(program, "typed")),
              Target::atMost(withRoom(growth(bare, "typed"))),
              {{"bare control", growth(bare, "typed")}});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0)
        return runBare();
    if (argc > 1 && std::strcmp(argv[1], "program") == 0)
        return runProgram();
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
    besideTheBareControl();
    return 0;
}
