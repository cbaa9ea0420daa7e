// The comforts as a person meets them in the real main window on the offscreen platform, each
// timed through the event loop until the window is ready for the next keystroke:
//  - a key typed and released (status bar updated, snapshot recorded), with syntax colours off
//    and on, on pages of 1 MB and 10 MB;
//  - syntax colours turned on over a whole page;
//  - Replace all on a 10 MB page with 100,000 matches, one Undo of it, and the next keystroke.
// Prints median and worst; not a test.

#include "app/editoroptions.h"
#include "app/findcommands.h"
#include "benchpage.h"
#include "editor/findbar.h"
#include "editor/syntaxhighlighter.h"
#include "shownmainwindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("   %-52s median %8.2f ms   worst %8.2f ms\n", what, ms[ms.size() / 2], ms.back());
}

void reportOnce(const char* what, double ms)
{
    std::printf("   %-52s %8.2f ms\n", what, ms);
}

template <typename F> double timed(F&& f)
{
    QElapsedTimer clock;
    clock.start();
    f();
    settle();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Opens text as a page from disk, as a user would; the time to open and show it.
double openPage(MainWindow& window, const QTemporaryDir& dir, const QString& name,
                const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) != text.size())
        std::printf("   cannot write %s\n", qPrintable(path));
    file.close();
    return timed([&] { window.openFiles({path}); });
}

void setColours(MainWindow& window, bool on)
{
    if (window.command(commands::kSyntaxColours)->isChecked() != on)
        window.command(commands::kSyntaxColours)->trigger();
}

// Events until the highlighter has coloured every line; the time it took.
double untilColoured(MainWindow& window)
{
    QElapsedTimer clock;
    clock.start();
    while (window.options().syntaxHighlighter()
           && window.options().syntaxHighlighter()->catchingUp())
        QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

void typing(MainWindow& window, ExactTextEdit* editor, qsizetype chars)
{
    std::mt19937 rng(11);
    for (const bool colours : {false, true}) {
        const double switching = timed([&] { setColours(window, colours); });
        const double colouring = switching + untilColoured(window);
        std::vector<double> scattered, inARow, enter;
        for (int n = 0; n < 60; ++n) {
            editor->setCaretPosition(int(rng() % std::uint32_t(chars)));
            settle();
            scattered.push_back(timed([&] { QTest::keyClick(editor, Qt::Key_K); }));
        }
        for (int n = 0; n < 60; ++n)
            inARow.push_back(timed([&] { QTest::keyClick(editor, Qt::Key_K); }));
        for (int n = 0; n < 20; ++n)
            enter.push_back(timed([&] { QTest::keyClick(editor, Qt::Key_Return); }));
        std::printf("  syntax colours %s\n", colours ? "on" : "off");
        if (colours) {
            reportOnce("turning them on, to the window ready", switching);
            reportOnce("turning them on, to the whole page coloured", colouring);
        }
        report("a letter at a random place, typed and recorded", scattered);
        report("a letter after the last one", inARow);
        report("Enter", enter);
    }
    // A comment opened at the top colours the whole page again, after the keystroke, a slice
    // at a time: the keys typed meanwhile wait for one slice at most.
    setColours(window, true);
    editor->setCaretPosition(0);
    settle();
    std::vector<double> opening, meanwhile;
    for (const Qt::Key key : {Qt::Key_Less, Qt::Key_Exclam, Qt::Key_Minus, Qt::Key_Minus})
        opening.push_back(timed([&] { QTest::keyClick(editor, key); }));
    QElapsedTimer catchUp;
    catchUp.start();
    for (int n = 0; n < 30; ++n)
        meanwhile.push_back(timed([&] { QTest::keyClick(editor, Qt::Key_K); }));
    untilColoured(window);
    const double caughtUp = double(catchUp.nsecsElapsed()) / 1e6;
    std::printf("  a comment opened at the top, colours on\n");
    report("each key of <!--", opening);
    report("a letter typed while the page is coloured again", meanwhile);
    reportOnce("until the whole page is coloured again", caughtUp);
    setColours(window, false);
    window.workspace().current().changed = false;
}

// Lines of about 105 characters, each with one "markup" in it: 100,000 of them make 10 MB.
QString replaceAllPage(int matches)
{
    QString text;
    text.reserve(qsizetype(matches) * 110);
    for (int line = 0; line < matches; ++line)
        text += QStringLiteral("<p class=\"row\">Line %1 of the page, with <b>some</b> markup in "
                               "it and a little more text here.</p>\r\n")
                    .arg(line, 6, 10, QLatin1Char('0'));
    return text;
}

void replaceAll(MainWindow& window, ExactTextEdit* editor, const QTemporaryDir& dir)
{
    constexpr int kMatches = 100000, kRuns = 3;
    const QString page = replaceAllPage(kMatches);
    std::printf("== Replace all: \"markup\" by \"text\", %d matches in %.1f MB, %d runs\n",
                kMatches, double(page.size()) / double(kOneMB), kRuns);
    for (const bool colours : {false, true}) {
        setColours(window, colours);
        const double opened
            = openPage(window, dir, QStringLiteral("replace-%1.htm").arg(colours), page);
        const double openedColoured = opened + untilColoured(window);
        std::vector<double> replaced, replacedColoured, next, undone;
        bool right = true, back = true;
        for (int run = 0; run < kRuns; ++run) {
            window.command(commands::kReplace)->trigger();
            FindBar* bar = window.find().findBar();
            bar->findEdit->setText(QStringLiteral("markup"));
            bar->replaceEdit->setText(QStringLiteral("text"));
            settle();
            replaced.push_back(
                timed([&] { QTest::mouseClick(bar->replaceAllButton, Qt::LeftButton); }));
            replacedColoured.push_back(replaced.back() + untilColoured(window));
            editor->setFocus();
            next.push_back(timed([&] { QTest::keyClick(editor, Qt::Key_K); }));
            right = right && editor->wholeText().count(QStringLiteral("markup")) == 0;
            QTest::keyClick(editor, Qt::Key_Backspace);
            // Back to the page as opened (entry 0): the Backspace, the K, then the replace all.
            const int undos = window.workspace().history().lastIndex();
            double undo = 0;
            for (int i = 0; i < undos; ++i)
                undo = timed([&] { window.command(commands::kUndo)->trigger(); });
            undone.push_back(undo);
            untilColoured(window);
            back = back && editor->wholeText() == page;
            bar->closeBar();
        }
        std::printf("  syntax colours %s\n", colours ? "on" : "off");
        reportOnce("the page opened and shown", opened);
        if (colours)
            reportOnce("the page opened, to the whole page coloured", openedColoured);
        report("Replace all clicked to the window ready", replaced);
        if (colours)
            report("Replace all clicked to the whole page coloured", replacedColoured);
        report("the next keystroke", next);
        report("the Undo that takes it all back", undone);
        std::printf("   (every match replaced: %s; Undo brought the page back: %s)\n",
                    right ? "yes" : "NO", back ? "yes" : "NO");
        reportRow(colours ? "Replace all, 100,000 matches in 10 MB, colours on"
                          : "Replace all, 100,000 matches in 10 MB",
                  "ms", summarise(replaced), Target::medianBelow(1000));
        window.workspace().current().changed = false;
    }
    setColours(window, false);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ShownMainWindow shown;
    if (!shown.show())
        return 1;
    MainWindow& window = shown.window;
    ExactTextEdit* editor = shown.editor();

    const struct {
        const char* label;
        qsizetype chars;
    } sizes[] = {{"1 MB", kOneMB}, {"10 MB", 10 * kOneMB}};
    for (const auto& size : sizes) {
        std::printf("== Typing in the main window, status bar shown, on a %s page of markup\n",
                    size.label);
        const double opened = openPage(window, dir, QStringLiteral("page-%1.htm").arg(size.chars),
                                       generatePage(size.chars, 7));
        reportOnce("opened and shown", opened);
        editor->setFocus();
        typing(window, editor, size.chars);
    }
    replaceAll(window, editor, dir);
    return 0;
}
