// Edit history figures: memory after 10,000 snapshots of a 1 MB document beside a store of full
// copies, append latency on 1 MB and 10 MB documents, and the key release of the real edit
// control (read the whole text, record it) on the offscreen platform.
//
// A plain main that prints its figures: the targets are a median and a memory total, which
// Google Benchmark's per-iteration means would not show directly.

#include "editor/exacttextedit.h"
#include "workspace/edithistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

using pagewick::EditHistory;
using pagewick::ExactTextEdit;

namespace {

constexpr qsizetype kOneMB = 1 << 20;

// An HTML-like page of exactly chars characters (one byte each in the file), CR LF lines, a
// few no-break spaces.
QString makeDocument(qsizetype chars)
{
    QString text;
    text.reserve(chars + 128);
    const QString nbsp(QChar(0x00A0));
    for (int line = 0; text.size() < chars; ++line)
        text += QStringLiteral("<p class=\"row\">Line ") + QString::number(line)
            + QStringLiteral(" of the page,") + nbsp
            + QStringLiteral("with <b>some</b> markup in it.</p>\r\n");
    text.truncate(chars);
    return text;
}

// Bytes malloc has handed out and not got back, mmapped blocks included.
double heapMB()
{
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / double(kOneMB);
}

double rssMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / double(kOneMB);
}

double MB(std::size_t bytes)
{
    return double(bytes) / double(kOneMB);
}

struct Stats {
    double median = 0;
    double worst = 0;
};

Stats summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// One keystroke at a random place: a character typed, one deleted, or nothing changed (a
// Shift or arrow key released).
enum class Edit { Insert, Delete, Unchanged };

Edit randomEdit(std::mt19937& rng, QString& text)
{
    const unsigned r = rng() % 10;
    if (r < 2)
        return Edit::Unchanged;
    const qsizetype pos = qsizetype(rng() % std::uint32_t(text.size()));
    if (r < 7) {
        text.insert(pos, QChar(u'a' + r));
        return Edit::Insert;
    }
    text.remove(pos, 1);
    return Edit::Delete;
}

void memoryAfterTenThousandSnapshots()
{
    constexpr int kSnapshots = 10000;
    std::printf("== History memory: %d snapshots of a 1 MB document\n", kSnapshots);
    std::printf("   (1,048,576 characters: 1 MB as a file, 2 MB as UTF-16 in memory; 80%% of the\n"
                "   snapshots one character typed or deleted at a random place, 20%% unchanged)\n");

    std::mt19937 rng(42);
    QString doc = makeDocument(kOneMB);
    const double docMB = MB(std::size_t(doc.size()) * sizeof(QChar));
    {
        EditHistory history;
        history.reset(doc);
        const double heap0 = heapMB();
        const double rss0 = rssMB();
        int unchanged = 0;
        for (int n = 0; n < kSnapshots; ++n) {
            if (randomEdit(rng, doc) == Edit::Unchanged) {
                ++unchanged;
                // Half of them the same string again, half an equal copy (as a fresh read of
                // the editor's text would give).
                if (unchanged % 2)
                    doc = QString(doc.constData(), doc.size());
            }
            history.append(doc);
        }
        const double heap1 = heapMB();
        const double rss1 = rssMB();
        // The document copies freed on the way stay in the process until malloc gives back
        // the free pages between the small blocks still in use.
        malloc_trim(0);
        const double rssTrimmed = rssMB();
        const double store = MB(history.memoryBytes());
        std::printf(
            "   delta store: %.2f MB held in all, of which %.2f MB is the last text (the\n"
            "   document's own string, shared); %.2f MB above the document   [target <= 5 MB]\n",
            store, docMB, store - docMB);
        std::printf("   malloc growth over the run (document and store together): %.2f MB;\n"
                    "   RSS growth: %.2f MB, %.2f MB once malloc_trim has returned freed pages\n",
                    heap1 - heap0, rss1 - rss0, rssTrimmed - rss0);
    }

    // The store this one replaced: a list of full copies. Allocating 10,000 of them (20 GB)
    // does not fit this machine, so measure 100 and scale.
    constexpr int kMeasured = 100;
    QString copyDoc = makeDocument(kOneMB);
    const double heap0 = heapMB();
    {
        QStringList fullCopies{copyDoc};
        for (int n = 0; n < kMeasured; ++n) {
            if (randomEdit(rng, copyDoc) == Edit::Unchanged)
                copyDoc = QString(copyDoc.constData(), copyDoc.size());
            fullCopies.append(copyDoc);
        }
        const double grown = heapMB() - heap0;
        std::printf("   full-copy store, measured: %.1f MB after %d snapshots; scaled linearly to\n"
                    "   %d snapshots (an estimate, not allocated): %.1f GB\n",
                    grown, kMeasured, kSnapshots, grown * kSnapshots / kMeasured / 1024.0);
    }
}

void appendLatency(qsizetype chars, const char* label)
{
    constexpr int kRounds = 200;
    std::mt19937 rng(7);
    QString doc = makeDocument(chars);
    EditHistory history;
    history.reset(doc);
    std::vector<double> typed, unchanged;
    QElapsedTimer timer;
    for (int n = 0; n < kRounds; ++n) {
        // The edit control hands a fresh string each time: nothing is shared with the store.
        QString next(doc.constData(), doc.size());
        const bool edit = n % 4 != 3;
        if (edit)
            next.insert(qsizetype(rng() % std::uint32_t(next.size())), QChar(u'x'));
        timer.start();
        history.append(next);
        (edit ? typed : unchanged).push_back(double(timer.nsecsElapsed()) / 1e6);
        doc = next;
    }
    const Stats t = summarise(typed);
    const Stats u = summarise(unchanged);
    std::printf("   %s: append after a keystroke median %.3f ms, worst %.3f ms; unchanged text\n"
                "   median %.3f ms, worst %.3f ms\n",
                label, t.median, t.worst, u.median, u.worst);

    // Undo all the way back one entry at a time, then Redo forward again.
    std::vector<double> steps;
    for (int i = history.lastIndex() - 1; i >= 0; --i) {
        timer.start();
        const QString text = history.entry(i);
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    for (int i = 1; i <= history.lastIndex(); ++i) {
        timer.start();
        const QString text = history.entry(i);
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const Stats s = summarise(steps);
    std::printf("   %s: reading the entry one step back or forth (Undo / Redo) median %.3f ms,\n"
                "   worst %.3f ms\n",
                label, s.median, s.worst);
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
    QApplication::processEvents();
    const double loadMs = double(setup.nsecsElapsed()) / 1e6;

    EditHistory history;
    history.reset(edit.wholeText());
    std::vector<double> release, read;
    QElapsedTimer timer;
    QObject::connect(&edit, &ExactTextEdit::keyReleased, &edit, [&](int) {
        timer.start();
        const QString text = edit.wholeText();
        read.push_back(double(timer.nsecsElapsed()) / 1e6);
        history.append(text);
        release.push_back(double(timer.nsecsElapsed()) / 1e6);
    });
    std::vector<double> whole;
    QElapsedTimer keyTimer;
    for (int n = 0; n < kKeys; ++n) {
        edit.setCaretPosition(int(rng() % std::uint32_t(chars)));
        keyTimer.start();
        QTest::keyClick(&edit, 'k');
        whole.push_back(double(keyTimer.nsecsElapsed()) / 1e6);
    }
    const qsizetype typedChars = history.entry(history.lastIndex()).size() - chars;
    const Stats r = summarise(release);
    const Stats w = summarise(read);
    const Stats k = summarise(whole);
    std::printf("   %s (loaded in %.0f ms; %d keys typed, %lld characters arrived, %d snapshots):\n"
                "     wholeText()+append median %.2f ms, worst %.2f ms   [target median <= 16 ms]\n"
                "     of which wholeText() median %.2f ms, worst %.2f ms\n"
                "     whole key press + release median %.2f ms, worst %.2f ms\n",
                label, loadMs, kKeys, static_cast<long long>(typedChars), history.lastIndex(),
                r.median, r.worst, w.median, w.worst, k.median, k.worst);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    memoryAfterTenThousandSnapshots();

    std::printf("== Append latency (time of EditHistory::append alone)\n");
    appendLatency(kOneMB, "1 MB");
    appendLatency(10 * kOneMB, "10 MB");

    std::printf("== Key release in the real edit control (offscreen platform)\n");
    keyReleaseWithTheEditControl(kOneMB, "1 MB");
    keyReleaseWithTheEditControl(10 * kOneMB, "10 MB");
    return 0;
}
