// The completion list as a person meets it in the main window: a key pressed in the editor
// of a 10 MB page whose caret stands 5 MB deep, until the event loop has nothing left to do
// (the key handled, the list filled, laid out and drawn): Ctrl+Space after a few letters of each
// kind, and the list opening by itself after "<". Then addresses in a folder of 20,000 files: the
// time until the list shows, and the longest the window went without answering meanwhile (the
// folder is read on a worker thread). Prints median and worst; not a test.

#include "benchsupport.h"

#include "app/assistcommands.h"
#include "app/commandids.h"
#include "app/mainwindow.h"
#include "editor/completionpopup.h"
#include "editor/editorwindow.h"
#include "editor/htmlassist.h"
#include "fakes/fakeservices.h"
#include "workspace/appsettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <vector>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

// Half the page before the caret, half after, in elements nested a few deep.
QString pageHalf(qsizetype characters)
{
    QString text;
    text.reserve(characters + 256);
    for (int n = 0; text.size() < characters; ++n)
        text += QStringLiteral("<section><p class=\"row\">Line %1 of <b>bold</b> text &amp; a "
                               "<a href=\"page%1.htm\">link</a>.</p></section>\r\n")
                    .arg(n);
    return text;
}

struct Window {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    AppSettings settings{dir.filePath(QStringLiteral("settings.ini"))};
    MainWindow window{platform.services()};

    Window()
    {
        settings.setOption(Option::CompletionOpensItself, 1);
        window.useSettings(settings);
        window.resize(1200, 800);
        window.start();
        window.show();
        window.activateWindow();
        // Ctrl+Space is a shortcut of the window: it must be the active one.
        (void)QTest::qWaitForWindowActive(&window);
        editor()->setFocus();
        settle();
    }
    ~Window()
    {
        for (int s = 1; s <= window.workspace().slotCount(); ++s)
            window.workspace().slot(s).changed = false;
    }
    ExactTextEdit* editor() const { return window.editorWindow()->editor; }
    HtmlAssist* assist() const { return window.assist().htmlAssist(); }
};

void print(const char* what, const Stats& s)
{
    std::printf("  %-56s median %7.2f ms   worst %7.2f ms\n", what, s.median, s.worst);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Window w;
    ExactTextEdit* editor = w.editor();

    const QString before = pageHalf(5 << 20);
    const QString after = pageHalf(5 << 20);
    std::printf("Completion list in the main window: 10 MB page, caret 5 MB deep\n");

    // Each case: the text typed before the caret (not timed), then the key that is timed.
    const struct {
        const char* what;
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"\"<\" typed, the list opening by itself", "", Qt::Key_Less, Qt::NoModifier},
        {"Ctrl+Space after \"<di\"", "<di", Qt::Key_Space, Qt::ControlModifier},
        {"Ctrl+Space after \"</\"", "</", Qt::Key_Space, Qt::ControlModifier},
        {"Ctrl+Space in a start tag", "<img src=\"a.png\" ", Qt::Key_Space, Qt::ControlModifier},
        {"Ctrl+Space in a value", "<input type=\"", Qt::Key_Space, Qt::ControlModifier},
        {"Ctrl+Space after \"&\"", "&", Qt::Key_Space, Qt::ControlModifier},
    };
    Stats worst;
    for (const auto& c : cases) {
        const QString snippet = QString::fromLatin1(c.typed);
        const QString open = QStringLiteral("<div><p>Some <em>words ");
        editor->setWholeText(before + open + snippet + QStringLiteral("</em></p></div>\r\n")
                             + after);
        const int caret = int(before.size() + open.size() + snippet.size());
        editor->setCaretPosition(caret);
        editor->ensureCursorVisible();
        settle();
        std::vector<double> ms;
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(editor, c.key, c.mods);
            settle(); // the list laid out and drawn, as the screen shows it
            const double took = elapsedMs(clock);
            if (!w.assist()->listShown() || w.assist()->popup()->entries().isEmpty()) {
                std::printf("no list for %s\n", c.what);
                return 1;
            }
            ms.push_back(took);
            QTest::keyClick(editor, Qt::Key_Escape);
            if (c.key == Qt::Key_Less)
                QTest::keyClick(editor, Qt::Key_Backspace);
            settle();
            if (editor->caretPosition() != caret) {
                std::printf("the caret moved for %s\n", c.what);
                return 1;
            }
        }
        const Stats s = summarise(ms);
        print(c.what, s);
        if (s.median > worst.median)
            worst = s;
    }
    reportRow("completion list shown after the key, 10 MB page (slowest kind)", "ms", worst,
              Target::medianAtMost(16));

    // A folder of 20,000 files beside the page.
    const QString site = w.dir.filePath(QStringLiteral("site"));
    QDir().mkpath(site + QStringLiteral("/images"));
    for (int n = 0; n < 20000; ++n) {
        QFile file(site + QStringLiteral("/images/photo %1.jpg").arg(n, 5, 10, QChar(u'0')));
        if (!file.open(QIODevice::WriteOnly)) {
            std::printf("cannot write the folder\n");
            return 1;
        }
    }
    const QString page = site + QStringLiteral("/index.htm");
    writeFile(page, "<p>x</p>");
    w.platform.files.answers.push_back(page);
    w.window.command(commands::kOpen)->trigger();
    settle();
    editor->setWholeText(QStringLiteral("<p><img src=\"images/\"></p>"));
    editor->setCaretPosition(20);
    settle();
    std::vector<double> shown, longestGap;
    for (int run = 0; run < 11; ++run) {
        // A timer that should tick every millisecond: the longest wait between its ticks is
        // the longest the window went without answering.
        QElapsedTimer sinceTick;
        double gap = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gap = std::max(gap, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.start();
        });
        QElapsedTimer clock;
        bool filled = false;
        const auto connection = QObject::connect(w.assist(), &HtmlAssist::listShownNow, [&] {
            filled = !w.assist()->popup()->entries().isEmpty();
        });
        ticker.start();
        sinceTick.start();
        clock.start();
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        while (!filled && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double ms = elapsedMs(clock);
        ticker.stop();
        QObject::disconnect(connection);
        if (!filled) {
            std::printf("the folder was never listed\n");
            return 1;
        }
        shown.push_back(ms);
        longestGap.push_back(gap);
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
    }
    print("Ctrl+Space to the list of a 20,000-file folder", summarise(shown));
    print("longest the window did not answer meanwhile", summarise(longestGap));
    reportRow("addresses in a 20,000-file folder: list shown", "ms", summarise(shown));
    reportRow("addresses in a 20,000-file folder: longest the window stalled", "ms",
              summarise(longestGap), Target::medianAtMost(16));
    return 0;
}
