// Start-up: from a new process's start until the main window is shown and has answered a key,
// through the real event loop. Each run starts this program again as a new process ("child"):
// the dynamic loader, Qt's start, the platform plugin and the fonts are all in the time, as
// they are for the program. The child starts the program through DesktopProgram, the class
// main() itself runs, with the real platform, the settings, the journal of unsaved work and
// the recovery of an earlier run's work; only the splash is left out, as the target says. Its
// home and its settings and journal folders are new and empty in every run (a first run: the
// window opens maximised), and its current folder, which the navigator lists, holds 100 pages.
// Once the editor has been drawn, the child posts it a key, and once the key's release is
// handled it prints when each step ended on the machine's monotonic clock, which the parent
// read just before it started the child. The runs are made on the offscreen platform, as every
// benchmark here, and, where Xvfb is installed, in a real X server the parent starts for them
// (no window manager), whose figure is the table's row. Not a test: it prints its figures.

#include "benchsupport.h"
#include "keyprobe.h"
#include "xserver.h"

#include "app/desktopprogram.h"
#include "editor/editorwindow.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void mark(const char* step)
{
    std::printf("step %s %lld\n", step, static_cast<long long>(monotonicNs()));
    std::fflush(stdout);
}

// Posts the editor a key once it has been drawn, and ends the run when the key's release has
// been handled.
class FirstKey : public QObject {
public:
    explicit FirstKey(ExactTextEdit* editor) : m_editor(editor)
    {
        editor->viewport()->installEventFilter(this);
        connect(editor, &ExactTextEdit::keyReleased, this, [this] {
            mark("answered");
            // Not quit(), which would close the window and ask about the changed page.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_drawn) {
            m_drawn = true;
            mark("drawn");
            postKey(m_editor);
        }
        return false;
    }

private:
    ExactTextEdit* m_editor;
    bool m_drawn = false;
};

int child(int argc, char** argv)
{
    mark("main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    mark("application");
    DesktopProgram program;
    mark("constructed");
    FirstKey key(program.window().editorWindow()->editor);
    program.start({}, MainWindow::Splash::Skip);
    mark("started");
    const int status = app.exec();
    std::fflush(stdout);
    return status;
}

// One run: the steps' ends in ms from the child's start; empty when the child failed.
std::map<std::string, double> startOnce(const QString& self, const QString& site,
                                        const QString& display, int run)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(site);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 t0 = monotonicNs();
    process.start(self, {QStringLiteral("child")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::printf("   run %d: the child failed (%s)\n%s\n", run,
                    qPrintable(process.errorString()),
                    process.readAllStandardError().right(2000).constData());
        return {};
    }
    std::map<std::string, double> steps;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "step")
            steps[words[1].toStdString()] = double(words[2].toLongLong() - t0) / 1e6;
    }
    if (!steps.count("answered")) {
        std::printf("   run %d: the child never answered the key\n", run);
        return {};
    }
    return steps;
}

// kRuns start-ups on one platform (an X display, or offscreen when empty); prints each step
// and returns the time to the key answered, or nothing when a run failed.
std::optional<Stats> startUps(const QString& self, const QString& site, const QString& display)
{
    constexpr int kRuns = 11;
    const char* steps[] = {"main", "application", "constructed", "started", "drawn", "answered"};
    const char* what[] = {"main() entered (libraries loaded)",
                          "QApplication made",
                          "the program's objects made",
                          "started and shown (the event loop not yet run)",
                          "the editor drawn",
                          "a key answered"};
    std::map<std::string, std::vector<double>> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto once = startOnce(self, site, display, run);
        if (once.empty())
            return std::nullopt;
        for (const auto& [step, ms] : once)
            times[step].push_back(ms);
    }
    std::printf("== Start-up, splash left out, %s: a new process each run, until\n"
                "   the main window is drawn and has answered a key (%d runs); ms from the\n"
                "   process's start to the end of each step\n",
                display.isEmpty() ? "offscreen platform"
                                  : qPrintable(QStringLiteral("X server (Xvfb %1)").arg(display)),
                kRuns);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Stats s = summarise(times[steps[i]]);
        std::printf("   %-48s median %7.1f   worst %7.1f\n", what[i], s.median, s.worst);
    }
    std::fflush(stdout);
    return summarise(times["answered"]);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "child") == 0)
        return child(argc, argv); // on the platform the parent chose

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir site;
    for (int n = 0; n < 100; ++n)
        writeFile(site.filePath(QStringLiteral("page%1.htm").arg(n)), makePage(4096));
    const QString self = QCoreApplication::applicationFilePath();

    const std::optional<Stats> offscreen = startUps(self, site.path(), QString());
    if (!offscreen)
        return 1;
    const XServer x;
    if (x.display().isEmpty()) {
        std::printf("   (no X server: Xvfb is not installed or did not start)\n");
        reportRow("start-up to the main window answering a key (offscreen)", "ms", *offscreen,
                  Target::medianAtMost(300));
        return 0;
    }
    const std::optional<Stats> real = startUps(self, site.path(), x.display());
    if (!real)
        return 1;
    reportRow("start-up to the main window answering a key (Xvfb)", "ms", *real,
              Target::medianAtMost(300), {{"offscreen", offscreen->median}});
    return 0;
}
