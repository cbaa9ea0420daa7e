// Edit history figures: memory after 10,000 snapshots of a 1 MB document beside a store of full
// copies, the cost of a snapshot and of one Undo or Redo step on 1 MB and 10 MB documents, and
// the key release of the real edit control (take its changes, record them) on the offscreen
// platform, with the caret put at a random place before every key.
//
// A plain main that prints its figures: the targets are a median and a memory total, which
// Google Benchmark's per-iteration means would not show directly.

#include "benchsupport.h"

#include "editor/exacttextedit.h"
#include "workspace/edithistory.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <random>

using pagewick::EditHistory;
using pagewick::ExactTextEdit;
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

void keyReleaseWithTheEditControl(qsizetype chars, const char* label)
{
    constexpr int kKeys = 40;
    std::mt19937 rng(3);
    ExactTextEdit edit;
    edit.resize(900, 700);
    QElapsedTimer setup;
    setup.start();
    edit.setWholeText(makeDocument(chars));
    edit.show();
    settle();
    const double loadMs = elapsedMs(setup);

    EditHistory history;
    history.reset();
    (void)edit.takeChanges();
    std::vector<double> release;
    QElapsedTimer timer;
    QObject::connect(&edit, &ExactTextEdit::keyReleased, &edit, [&](int) {
        timer.start();
        history.append(edit.takeChanges());
        release.push_back(elapsedMs(timer));
    });
    std::vector<double> whole;
    QElapsedTimer keyTimer;
    for (int n = 0; n < kKeys; ++n) {
        edit.setCaretPosition(int(rng() % std::uint32_t(chars)));
        keyTimer.start();
        QTest::keyClick(&edit, 'k');
        settle();
        whole.push_back(elapsedMs(keyTimer));
    }
    const Stats r = summarise(release);
    const Stats k = summarise(whole);
    std::printf("   %s (loaded in %.0f ms; %d keys, %d snapshots):\n"
                "     key release (changes taken and recorded) median %.3f ms, worst %.3f ms"
                "   [target median <= 16 ms]\n"
                "     whole key press + release + repaint median %.2f ms, worst %.2f ms\n",
                label, loadMs, kKeys, history.lastIndex(), r.median, r.worst, k.median, k.worst);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    memoryAfterTenThousandSnapshots();

    std::printf("== Snapshot and Undo / Redo step (history alone)\n");
    snapshotAndStepCosts(kOneMB, "1 MB");
    snapshotAndStepCosts(10 * kOneMB, "10 MB");

    std::printf(
        "== Key release in the real edit control, caret at a random place before each key\n");
    keyReleaseWithTheEditControl(kOneMB, "1 MB");
    keyReleaseWithTheEditControl(10 * kOneMB, "10 MB");
    return 0;
}
