// Edit history figures: the memory the program grows by over 10,000 key releases on a 1 MB page
// in the real main window (the table's row); the history alone after 10,000 snapshots of a
// 1 MB document beside a store of full copies; the cost of a snapshot and of one Undo or Redo
// step in the history alone on 1 MB and 10 MB documents. The key release through the window,
// on pages of every size, is bench_typing's.
//
// A plain main that prints its figures: the targets are a median and a memory total, which
// Google Benchmark's per-iteration means would not show directly.

#include "benchprogram.h"

#include "text/edithistory.h"
#include "text/textcodec.h"

#include <QStringList>

#include <cstdio>
#include <random>

using pagewick::EditHistory;
using pagewick::TextChanges;
using namespace pagewick::bench;

namespace {

QString makeDocument(qsizetype chars)
{
    return QString::fromLatin1(makePage(chars));
}

double MB(std::size_t bytes)
{
    return double(bytes) / double(kOneMB);
}

// The editor's side of the history: the text and what changed in it since the last snapshot.
struct Editor {
    QString text;
    TextChanges pending;

    // One keystroke at a random place: a character typed, one deleted, or nothing changed (a
    // Shift or arrow key released).
    void randomKey(std::mt19937& rng)
    {
        const unsigned r = rng() % 10;
        if (r < 2)
            return;
        const qsizetype pos = qsizetype(rng() % std::uint32_t(text.size()));
        const QString typed = r < 7 ? QString(QChar(u'a' + r)) : QString();
        const qsizetype removed = r < 7 ? 0 : 1;
        pending.record(pos, text.mid(pos, removed), typed);
        text.replace(pos, removed, typed);
    }
    TextChanges take() { return std::exchange(pending, TextChanges()); }
};

void memoryAfterTenThousandSnapshots()
{
    constexpr int kSnapshots = 10000;
    std::printf("== History memory: %d snapshots of a 1 MB document\n", kSnapshots);
    std::printf("   (1,048,576 characters: 1 MB as a file, 2 MB as UTF-16 in memory; 80%% of the\n"
                "   snapshots one character typed or deleted at a random place, 20%% unchanged)\n");

    std::mt19937 rng(42);
    Editor editor{makeDocument(kOneMB), {}};
    {
        EditHistory history;
        history.reset();
        const double heap0 = heapMB();
        for (int n = 0; n < kSnapshots; ++n) {
            editor.randomKey(rng);
            history.append(editor.take());
        }
        std::printf("   history store: %.2f MB beside the document   [target <= 5 MB]; malloc\n"
                    "   growth over the run (document edits included): %.2f MB\n",
                    MB(history.memoryBytes()), heapMB() - heap0);
    }

    // A list of full copies, as the model describes it. Allocating 10,000 of them (20 GB) does
    // not fit this machine, so measure 100 and scale.
    constexpr int kMeasured = 100;
    const double heap0 = heapMB();
    {
        QStringList fullCopies{editor.text};
        for (int n = 0; n < kMeasured; ++n) {
            editor.randomKey(rng);
            fullCopies.append(QString(editor.text.constData(), editor.text.size()));
        }
        const double grown = heapMB() - heap0;
        std::printf("   full-copy store, measured: %.1f MB after %d snapshots; scaled linearly to\n"
                    "   %d snapshots (an estimate, not allocated): %.1f GB\n",
                    grown, kMeasured, kSnapshots, grown * kSnapshots / kMeasured / 1024.0);
    }
}

void snapshotAndStepCosts(qsizetype chars, const char* label)
{
    constexpr int kRounds = 2000;
    std::mt19937 rng(7);
    Editor editor{makeDocument(chars), {}};
    EditHistory history;
    history.reset();
    std::vector<double> append;
    QElapsedTimer timer;
    for (int n = 0; n < kRounds; ++n) {
        editor.randomKey(rng);
        timer.start();
        history.append(editor.take());
        append.push_back(elapsedMs(timer));
    }
    // Undo all the way back one entry at a time, then Redo forward again: the history works
    // out what differs (timed); the text is then changed as the editor would.
    std::vector<double> steps;
    const auto step = [&](int i) {
        timer.start();
        const TextChanges changes = history.moveTo(i, editor.take());
        steps.push_back(elapsedMs(timer));
        changes.applyTo(editor.text);
    };
    for (int i = history.lastIndex() - 1; i >= 0; --i)
        step(i);
    for (int i = 1; i <= history.lastIndex(); ++i)
        step(i);
    const Stats a = summarise(append), s = summarise(steps);
    std::printf(
        "   %s: snapshot after a keystroke median %.4f ms, worst %.4f ms;\n"
        "   one Undo or Redo step, what differs worked out: median %.4f ms, worst %.4f ms\n",
        label, a.median, a.worst, s.median, s.worst);
}

// The keys of the memory figure: bursts of 20 at random places, one in five a Backspace.
struct KeyRun {
    static constexpr int kKeys = 10000, kBurst = 20;
    std::mt19937 rng{5};
    // A new place for the caret, in [0, size), before every burst; -1 otherwise.
    int placeBefore(int n, int size) { return n % kBurst == 0 ? int(rng() % unsigned(size)) : -1; }
    Qt::Key key(int n) { return rng() % 5 == 0 ? Qt::Key_Backspace : Qt::Key(Qt::Key_A + n % 26); }
};

// What the bare edit control's heap grows by over the same keys on the same text: the part of
// the program's growth that is the control's own text and blocks.
double bareControlGrowthMB(const QString& text)
{
    BareControl bare;
    bare.setPlainText(text);
    settle();
    malloc_trim(0);
    const double heap0 = heapMB();
    KeyRun run;
    const int size = bare.document()->characterCount() - 1;
    for (int n = 0; n < KeyRun::kKeys; ++n) {
        if (const int at = run.placeBefore(n, size); at >= 0) {
            QTextCursor c = bare.textCursor();
            c.setPosition(at);
            bare.setTextCursor(c);
        }
        const Qt::Key key = run.key(n);
        QTest::keyPress(&bare, key);
        settle();
        QTest::keyRelease(&bare, key);
        settle();
    }
    return heapMB() - heap0;
}

// 10,000 keys in the main window on a 1 MB page: what the program's heap grows by, less what
// the bare edit control grows by over the same keys, is what the snapshots took.
void memoryAfterTenThousandKeys()
{
    const QByteArray page = makePage(kOneMB);
    const double bare = bareControlGrowthMB(pagewick::decodeDocument(page).text);
    Program p;
    p.open(page);
    malloc_trim(0);
    const double heap0 = heapMB();
    std::vector<double> releases;
    KeyRun run;
    for (int n = 0; n < KeyRun::kKeys; ++n) {
        if (const int at = run.placeBefore(n, int(page.size())); at >= 0)
            p.placeCaret(at);
        p.pressKey(run.key(n));
        releases.push_back(p.lastRelease);
    }
    const double grown = heapMB() - heap0;
    const double counted = MB(p.window.workspace().history().memoryBytes());
    const Stats r = summarise(releases);
    std::printf("== %d keys in the main window on a 1 MB page (bursts of %d at random places, one\n"
                "   in five a Backspace; %d snapshots kept)\n",
                KeyRun::kKeys, KeyRun::kBurst, p.window.workspace().history().lastIndex());
    std::printf(
        "   heap growth: the program %.2f MB, the bare edit control over the same keys\n"
        "   %.2f MB; the difference, the history: %.2f MB   [target <= 5 MB]\n"
        "   (the history's own count: %.2f MB); key release median %.3f ms, worst %.3f ms\n",
        grown, bare, grown - bare, counted, r.median, r.worst);
    reportRow("history memory, 10,000 key releases on 1 MB", "MB", single(grown - bare),
              Target::atMost(5));
    p.closeDocument();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    memoryAfterTenThousandKeys();
    memoryAfterTenThousandSnapshots();

    std::printf("== Snapshot and Undo / Redo step (history alone)\n");
    snapshotAndStepCosts(kOneMB, "1 MB");
    snapshotAndStepCosts(10 * kOneMB, "10 MB");
    return 0;
}
