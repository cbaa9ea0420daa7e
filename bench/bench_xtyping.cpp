// Typing in a real X server, as a user types: the real program, with every view option on, is
// started on a page of 1, 10 and 64 MB in an Xvfb of this benchmark's own (with a window
// manager, which gives the window the focus), and xdotool types 400 letters at a steady pace, first at the end of the page and
// then in its middle. The figure is the process's own CPU (every thread, from the scheduler's
// counters in nanoseconds) divided by the keys: the key, the repaint, the status bar, the
// timers and the talk with the X server are all in it. It is counted once until the last key
// has been answered, and once more over the three seconds after the typing stops, so that work
// put off until a pause (the journal of unsaved work) is counted too. Undo and Redo of one key
// are pressed by their keys and counted the same way, less what the idle program costs in the
// same time (the caret's blinking).
//
// FeatherPad, an editor on the same edit control, is the peer: it gets the same page, the same
// keys and the same counters in the same run, where it is installed. Resident memory is read
// after opening and after the 800 letters (and the three seconds after them).
//
// Not a test: it prints its figures. Without Xvfb, openbox or xdotool it says so and reports
// the figures as not measured.

#include "benchsupport.h"
#include "workspace/appsettings.h"
#include "workspace/options.h"
#include "xserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

constexpr int kKeys = 400;
constexpr int kKeyDelayMs = 25; // 40 keys a second: a fast, steady typist
constexpr int kUndoPresses = 12;
const QByteArray kMiddleMark = "pagewickmiddlemark";

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// CPU time of every thread of the process, in nanoseconds.
qint64 cpuNs(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

double residentMB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Pagewick is measured as a user of today's editors sets it up: every option at the value
// "Today's editors" gives it (line numbers, the current line, matching tags, the element path,
// word wrap, the long-line marker, completion), with syntax colours and white space shown too.
void everyViewFeatureOn(const QString& iniPath)
{
    AppSettings settings(iniPath);
    for (const OptionRow& row : optionTable())
        settings.setOption(row.option, row.todays);
    settings.setOption(Option::SyntaxColours, 1);
    settings.setOption(Option::ShowWhiteSpace, 1);
}

// The editor under test: how it is started and how its caret reaches the middle mark.
struct Editor {
    QString name;
    QString program;
    QStringList arguments; // the page's path follows
    bool pagewick = false;
};

class Session {
public:
    Session(const Editor& editor, const QString& display, const QString& page)
        : m_editor(editor), m_display(display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_env = env;
        if (editor.pagewick)
            everyViewFeatureOn(m_home.filePath(QStringLiteral("config/Pagewick/Pagewick.ini")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(editor.program, editor.arguments + QStringList{page});
    }
    ~Session()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    qint64 pid() const { return m_process.processId(); }

    // True once the editor's window is shown, has the focus and the program has gone quiet.
    bool ready()
    {
        if (!m_process.waitForStarted(10000))
            return false;
        if (m_editor.pagewick) {
            // The splash goes at the first key; the main window then comes up maximised.
            if (findWindow(QStringLiteral("^Starting Pagewick$")).isEmpty())
                return false;
            pause(300);
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
        const QString window = findWindow(m_editor.pagewick ? QStringLiteral("^Pagewick$")
                                                            : QStringLiteral("FeatherPad|page"));
        if (window.isEmpty())
            return false;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        return quiet();
    }

    // Waits until the process spends less than 2 % of a core for half a second (an open of
    // 64 MB takes a few seconds), at most a minute.
    bool quiet()
    {
        for (int tries = 0; tries < 120; ++tries) {
            const qint64 before = cpuNs(pid());
            pause(500);
            if (cpuNs(pid()) - before < 10'000'000)
                return true;
        }
        return false;
    }

    void key(const QString& keys) { xdotool({QStringLiteral("key"), keys}); }

    void toEnd() { key(QStringLiteral("ctrl+End")); }

    // Finds the mark in the middle of the page with the editor's own find bar (Ctrl+F in both),
    // closes the bar and puts the caret at the start of the mark's line.
    void toMiddle()
    {
        key(QStringLiteral("ctrl+f"));
        pause(300);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"),
                 QString::fromLatin1(kMiddleMark)});
        key(QStringLiteral("Return"));
        pause(500);
        key(QStringLiteral("Escape"));
        pause(300);
        key(QStringLiteral("Home"));
    }

    // The process's CPU per key over kKeys letters typed at a steady pace (until the last one
    // is answered), and over the same keys plus the three seconds after them.
    std::pair<double, double> typeLetters()
    {
        quiet();
        const qint64 start = cpuNs(pid());
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                 QString::number(kKeyDelayMs), QString(kKeys, QLatin1Char('w'))});
        pause(200);
        const qint64 typed = cpuNs(pid());
        pause(3000);
        const qint64 after = cpuNs(pid());
        return {(typed - start) / 1e6 / kKeys, (after - start) / 1e6 / kKeys};
    }

    // The CPU of one press of keys, less what the idle program costs in the same time.
    Stats onePress(const QString& keys, double idleMsPerWindow)
    {
        std::vector<double> values;
        for (int n = 0; n < kUndoPresses; ++n) {
            const qint64 start = cpuNs(pid());
            key(keys);
            pause(400);
            values.push_back(std::max(0.0, (cpuNs(pid()) - start) / 1e6 - idleMsPerWindow));
        }
        return summarise(values);
    }

    // What the idle program costs in the window onePress() counts.
    double idleMs()
    {
        std::vector<double> values;
        for (int n = 0; n < 5; ++n) {
            const qint64 start = cpuNs(pid());
            pause(400);
            values.push_back((cpuNs(pid()) - start) / 1e6);
        }
        return summarise(values).median;
    }

private:
    QString findWindow(const QString& name)
    {
        for (int tries = 0; tries < 300; ++tries) {
            const QString found
                = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), QString::number(pid()),
                           QStringLiteral("--name"), name})
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                      .value(0);
            if (!found.isEmpty())
                return found;
            pause(100);
        }
        return {};
    }

    QString xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(m_env);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(60000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    Editor m_editor;
    QString m_display;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_process;
};

struct Figures {
    double endKey = 0, endKeyAfter = 0, middleKey = 0, middleKeyAfter = 0;
    double openedMB = 0, typedMB = 0;
    std::optional<Stats> undo, redo;
};

std::optional<Figures> measure(const Editor& editor, const QString& display, const QString& page,
                               bool undoRedo)
{
    Session session(editor, display, page);
    if (!session.ready()) {
        std::printf("   %s did not come up on %s\n", qPrintable(editor.name), qPrintable(page));
        return std::nullopt;
    }
    Figures f;
    f.openedMB = residentMB(session.pid());
    session.toEnd();
    std::tie(f.endKey, f.endKeyAfter) = session.typeLetters();
    session.toMiddle();
    std::tie(f.middleKey, f.middleKeyAfter) = session.typeLetters();
    session.quiet();
    f.typedMB = residentMB(session.pid());
    if (undoRedo) {
        const double idle = session.idleMs();
        f.undo = session.onePress(QStringLiteral("ctrl+z"), idle);
        f.redo = session.onePress(editor.pagewick ? QStringLiteral("ctrl+y")
                                                  : QStringLiteral("ctrl+shift+z"),
                                  idle);
    }
    return f;
}

// The medians of several runs, figure by figure.
Figures medians(const std::vector<Figures>& runs)
{
    auto median = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& f : runs)
            values.push_back(f.*field);
        return summarise(values).median;
    };
    Figures m = runs.front();
    m.endKey = median(&Figures::endKey);
    m.endKeyAfter = median(&Figures::endKeyAfter);
    m.middleKey = median(&Figures::middleKey);
    m.middleKeyAfter = median(&Figures::middleKeyAfter);
    m.openedMB = median(&Figures::openedMB);
    m.typedMB = median(&Figures::typedMB);
    return m;
}

Stats statsOf(const std::vector<Figures>& runs, double Figures::*field)
{
    std::vector<double> values;
    for (const Figures& f : runs)
        values.push_back(f.*field);
    return summarise(values);
}

bool haveTools()
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("   (%s is not installed: typing in an X server not measured)\n", tool);
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pagewick = QDir(QCoreApplication::applicationDirPath())
                                 .absoluteFilePath(QStringLiteral("../pagewick"));
    if (!QFile::exists(pagewick)) {
        std::printf("the program is not built beside the benchmarks: %s\n", qPrintable(pagewick));
        return 1;
    }
    if (!haveTools()) {
        std::printf("@row\tper key in Xvfb, end of 10 MB\tratio <= 1\tnot measured\t-\t\t\n");
        return 0;
    }
    const XServer x;
    if (x.display().isEmpty()) {
        std::printf("   (Xvfb did not start)\n");
        return 1;
    }
    QProcessEnvironment wmEnv = QProcessEnvironment::systemEnvironment();
    wmEnv.insert(QStringLiteral("DISPLAY"), x.display());
    QProcess wm;
    wm.setProcessEnvironment(wmEnv);
    wm.start(QStringLiteral("openbox"), {});
    pause(500);

    std::vector<Editor> editors{{QStringLiteral("Pagewick"), pagewick, {}, true}};
    const QString featherpad = QStandardPaths::findExecutable(QStringLiteral("featherpad"));
    if (!featherpad.isEmpty())
        editors.push_back({QStringLiteral("FeatherPad"), featherpad, {}, false});
    else
        std::printf("   (FeatherPad is not installed: no peer)\n");

    QTemporaryDir pages;
    struct Size {
        int mb;
        int runs;
    };
    const std::vector<Size> sizes{{1, 1}, {10, 3}, {64, 1}};
    // results[size][editor] = the medians of the runs
    std::vector<std::vector<std::optional<Figures>>> results(sizes.size());
    std::optional<Figures> tenMBUndo;
    std::vector<Figures> tenMBRuns;
    for (size_t s = 0; s < sizes.size(); ++s) {
        QByteArray bytes = makePage(qsizetype(sizes[s].mb) * 1024 * 1024 - 64);
        const qsizetype middle = bytes.indexOf("\r\n", bytes.size() / 2) + 2;
        bytes.insert(middle, "<p>" + kMiddleMark + "</p>\r\n");
        const QString page = pages.filePath(QStringLiteral("page%1.htm").arg(sizes[s].mb));
        writeFile(page, bytes);
        for (const Editor& editor : editors) {
            std::vector<Figures> runs;
            for (int run = 0; run < sizes[s].runs; ++run) {
                const bool undoRedo = editor.pagewick && sizes[s].mb == 10 && run == 0;
                if (auto f = measure(editor, x.display(), page, undoRedo)) {
                    if (undoRedo)
                        tenMBUndo = f;
                    runs.push_back(*f);
                }
            }
            if (runs.empty()) {
                results[s].push_back(std::nullopt);
                continue;
            }
            if (editor.pagewick && sizes[s].mb == 10)
                tenMBRuns = runs;
            const Figures m = medians(runs);
            results[s].push_back(m);
            std::printf("%-10s %2d MB: per key at the end %.3f ms (%.3f ms with the 3 s after), "
                        "in the middle %.3f ms (%.3f ms); resident %.1f MB opened, %.1f MB "
                        "after 800 keys (%+.2f MB); %d run(s)\n",
                        qPrintable(editor.name), sizes[s].mb, m.endKey, m.endKeyAfter,
                        m.middleKey, m.middleKeyAfter, m.openedMB, m.typedMB,
                        m.typedMB - m.openedMB, int(runs.size()));
            std::fflush(stdout);
        }
    }

    auto peerOf = [&](size_t s, double Figures::*field) -> std::vector<Peer> {
        if (results[s].size() < 2 || !results[s][1])
            return {};
        return {{"FeatherPad", (*results[s][1]).*field}};
    };
    const size_t ten = 1;
    if (tenMBRuns.empty()) {
        std::printf("Pagewick did not come up on the 10 MB page\n");
        return 1;
    }
    reportRow("Xvfb: CPU per key at the end of 10 MB", "ms", statsOf(tenMBRuns, &Figures::endKey),
              Target::ratioAtMost(1.0), peerOf(ten, &Figures::endKey));
    reportRow("Xvfb: CPU per key in the middle of 10 MB", "ms",
              statsOf(tenMBRuns, &Figures::middleKey), Target::ratioAtMost(1.0),
              peerOf(ten, &Figures::middleKey));
    reportRow("Xvfb: CPU per key at the end of 10 MB, with the 3 s after (journal)", "ms",
              statsOf(tenMBRuns, &Figures::endKeyAfter), {}, peerOf(ten, &Figures::endKeyAfter));
    reportRow("Xvfb: CPU per key in the middle of 10 MB, with the 3 s after", "ms",
              statsOf(tenMBRuns, &Figures::middleKeyAfter), {},
              peerOf(ten, &Figures::middleKeyAfter));
    if (results[0][0] && results[2][0]) {
        const double slope = results[2][0]->middleKey / results[0][0]->middleKey;
        std::printf("per key in the middle, 64 MB against 1 MB: x%.2f\n", slope);
        reportRow("Xvfb: CPU per key in the middle, 64 MB", "ms",
                  single(results[2][0]->middleKey), {},
                  {{"1 MB", results[0][0]->middleKey}});
    }
    const Figures& tenMB = *results[ten][0];
    reportRow("Xvfb: resident growth, 400 keys at the end and 400 in the middle of 10 MB", "MB",
              single(tenMB.typedMB - tenMB.openedMB), Target::atMost(1.0),
              results[ten].size() > 1 && results[ten][1]
                  ? std::vector<Peer>{{"FeatherPad",
                                       results[ten][1]->typedMB - results[ten][1]->openedMB}}
                  : std::vector<Peer>{});
    if (tenMBUndo && tenMBUndo->undo && tenMBUndo->redo) {
        reportRow("Xvfb: Undo of one key by Ctrl+Z, 10 MB", "ms", *tenMBUndo->undo,
                  Target::medianAtMost(1.5));
        reportRow("Xvfb: Redo of one key by Ctrl+Y, 10 MB", "ms", *tenMBUndo->redo);
    }
    wm.kill();
    wm.waitForFinished(5000);
    return 0;
}
