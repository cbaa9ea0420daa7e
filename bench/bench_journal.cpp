// The journal of unsaved work. First its write alone, on pages from 1 MB to 64 MB: from
// RecoveryJournal::write() until waitForWrites() comes back with the file on disk (the work
// the writer thread does), and how long write() itself holds its caller. Then what a person
// typing in the real main window meets while a 10 MB page is journalled: keys typed without a
// pause, one every few milliseconds through the event loop, while the journal written at
// least every so often while typing goes on is written; each key is timed from its sending
// until its release is handled, against the same keys typed while nothing is written.
// Not a test: it prints its figures.

#include "benchprogram.h"
#include "keyprobe.h"

#include "workspace/fileio.h"
#include "text/textcodec.h"

#include <QFileInfo>
#include <QTextDocument>

#include <cstdio>
#include <cstring>
#include <random>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

void writeAlone(const QString& folder)
{
    RecoveryJournal journal(folder);
    if (!journal.open()) {
        std::printf("the journal would not open: %s\n", qPrintable(journal.errorString()));
        std::exit(1);
    }
    std::printf("== The journal written alone: write() until waitForWrites() returns; ms\n"
                "   (CPU: the process's CPU time over the same span, the writer thread's work;\n"
                "   encode: the file's bytes made from the text, copy and checksum, alone;\n"
                "   file: the same bytes written by the atomic writer alone, CPU)\n");
    std::printf("   %-6s %5s   %9s %9s   %9s %9s %9s   %s\n", "page", "runs", "median", "worst",
                "CPU", "encode", "file", "write() itself, median");
    for (const int mb : {1, 4, 10, 16, 64}) {
        const JournalRecord record{QStringLiteral("page.htm"), FileFormat::windows1252(),
                                   decodeDocument(makePage(mb * kOneMB)).text};
        const int runs = mb > 16 ? 3 : 9;
        std::vector<double> whole, call, cpu, encode, file;
        const QString alone = folder + QStringLiteral("-alone.bin");
        for (int run = 0; run < runs; ++run) {
            const double cpuStart = cpuSeconds();
            QElapsedTimer t;
            t.start();
            journal.write(1, record);
            call.push_back(elapsedMs(t));
            journal.waitForWrites();
            whole.push_back(elapsedMs(t));
            cpu.push_back((cpuSeconds() - cpuStart) * 1000);
            const double encodeStart = cpuSeconds();
            const QByteArray bytes = encodeJournal(record);
            encode.push_back((cpuSeconds() - encodeStart) * 1000);
            const double fileStart = cpuSeconds();
            if (writeFileAtomically(alone, bytes))
                std::exit(1);
            file.push_back((cpuSeconds() - fileStart) * 1000);
        }
        const Stats w = summarise(whole), c = summarise(call), p = summarise(cpu),
                    e = summarise(encode), f = summarise(file);
        std::printf("   %3d MB %5d   %9.1f %9.1f   %9.1f %9.1f %9.1f   %.3f ms\n", mb, runs,
                    w.median, w.worst, p.median, e.median, f.median, c.median);
        std::fflush(stdout);
        if (!journal.lastWriteError().isEmpty()) {
            std::printf("   the write failed: %s\n", qPrintable(journal.lastWriteError()));
            std::exit(1);
        }
        if (mb == 10) {
            reportRow("journal write, 10 MB, on the writer thread", "ms", w, {},
                      {{"write() on the typing thread", c.median}});
            reportRow("journal write, 10 MB: CPU per write", "ms", p, {},
                      {{"the same bytes written alone", f.median}});
            // The checksum costs no more than the write needs.
            reportRow("journal bytes with their checksum made, 10 MB: CPU", "ms", e,
                      Target::ratioAtMost(1), {{"the same bytes written alone", f.median}});
        }
        QFile::remove(alone);
    }
}

// The journal (and Save, Validate, Find) read the document shown whole: rebuilt from the edit
// control's lines and their line ends, the one copy of the text there is once it was edited.
// Timed on the typing thread, where the reading happens, beside a plain copy of the same text.
void wholeTextFromLines()
{
    std::printf("== The whole text rebuilt from the document's lines, once edited; ms\n"
                "   %-6s %9s %9s   %s\n",
                "page", "median", "worst", "a copy of the same characters, median");
    for (const int mb : {1, 4, 10, 16, 64}) {
        TextDocument doc;
        const QString text = decodeDocument(makePage(mb * kOneMB)).text;
        doc.setWholeText(text);
        QTextCursor c(doc.document());
        doc.replace(c, QStringLiteral("x"), {}); // the text as loaded is let go
        const int runs = mb > 16 ? 3 : 9;
        qsizetype size = 0;
        const Stats rebuilt = timeIt(runs, [&] { size += doc.wholeText().size(); });
        const Stats copied = timeIt(runs, [&] {
            QString copy(text.size(), Qt::Uninitialized);
            std::memcpy(copy.data(), text.constData(), size_t(text.size()) * sizeof(QChar));
            size += copy.size();
        });
        std::printf("   %3d MB %9.1f %9.1f   %.1f ms\n", mb, rebuilt.median, rebuilt.worst,
                    copied.median);
        std::fflush(stdout);
        if (size != runs * (2 * text.size() + 1))
            std::printf("   the rebuilt text has %lld characters in all\n",
                        static_cast<long long>(size));
        if (mb == 10)
            reportRow("whole text rebuilt from the lines, 10 MB", "ms", rebuilt, {},
                      {{"a plain copy", copied.median}});
    }
}

// The journal is written this long into typing that goes on: longer than a write takes, as
// the program's own delay is.
constexpr std::chrono::milliseconds kLongest{600};

struct Typed {
    Stats quiet, during, copied;
};

// Waits until nothing is due to be written and nothing is being written.
void untilJournalled(Program& p)
{
    QTest::qWait(int(kLongest.count()) + 100);
    p.journal->waitForWrites();
}

// writes times: keys typed without a pause, one every minGap to maxGap ms (at random), from the
// first edit after a write until the next write, which the program makes kLongest into the
// typing, is on disk. Keys sent from then on are typed during the write. The first edit after
// the journal read the text whole tells the holders of that text to let it go: those keys are
// kept apart too.
Typed keysWhileWriting(Program& p, int writes, int minGap, int maxGap)
{
    ExactTextEdit* edit = p.editor();
    KeyProbe probe(edit);
    bool copying = false;
    const QMetaObject::Connection copy
        = QObject::connect(&edit->textDocument(), &TextDocument::sharedTextAboutToChange, edit,
                           [&] { copying = true; });
    const QString file = p.journal->fileOf(p.window.workspace().currentNumber());
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> gap(minGap, maxGap);

    std::vector<double> quiet, during, copied;
    for (int write = 0; write < writes; ++write) {
        untilJournalled(p); // the keys during the last write asked for another
        QFile::remove(file);
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(file)) {
            // The program's timer may fire up to a twentieth early.
            const bool writing = clock.elapsed() >= kLongest.count() * 9 / 10;
            copying = false;
            const double ms = probe.send();
            (writing ? during : quiet).push_back(ms);
            if (copying)
                copied.push_back(ms);

            if (clock.elapsed() > 20000) {
                std::printf("   the journal was never written\n");
                std::exit(1);
            }
            QTest::qWait(gap(rng));
        }
    }
    QObject::disconnect(copy);
    return {summarise(quiet), summarise(during), summarise(copied)};
}

void printTyped(const char* pace, const Typed& t)
{
    std::printf("   %s:\n", pace);
    std::printf("     while nothing is written:           median %6.2f   worst %6.2f   (%d keys)\n",
                t.quiet.median, t.quiet.worst, t.quiet.runs);
    std::printf(
        "     from the write's start until on disk: median %6.2f   worst %6.2f   (%d keys)\n",
        t.during.median, t.during.worst, t.during.runs);
    if (t.copied.runs > 0)
        std::printf(
            "     of those, the first edit after the journal read the text whole:\n"
            "                                           median %6.2f   worst %6.2f   (%d keys)\n",
            t.copied.median, t.copied.worst, t.copied.runs);
}

void typingWhileWriting()
{
    // The idle delay never comes while typing goes on.
    Program p(Comforts{true, std::chrono::milliseconds(60000), kLongest});
    p.setSyntaxColours(false); // the journal alone
    const QByteArray page = makePage(10 * kOneMB);
    p.open(page);
    p.placeCaret(int(page.size() / 2));
    for (int n = 0; n < 5; ++n) // the first edit after opening lets the opened text go
        p.typeKey(n);
    std::printf("== Keys typed without a pause on a 10 MB page in the main window; the journal\n"
                "   is written %lld ms into the typing; ms from a key's sending until its release\n"
                "   was handled\n",
                static_cast<long long>(kLongest.count()));
    const Typed person = keysWhileWriting(p, 15, 60, 140);
    printTyped("15 writes, a key every 60 to 140 ms (a fast typist)", person);
    const Typed rush = keysWhileWriting(p, 5, 5, 5);
    printTyped("5 writes, a key every 5 ms (one queued right behind the write's start)", rush);
    reportRow("a key answered while the journal writes 10 MB", "ms", person.during,
              Target::medianAtMost(16), {{"while nothing is written", person.quiet.median}});
    p.closeDocument();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    writeAlone(dir.filePath(QStringLiteral("journal")));
    wholeTextFromLines();
    typingWhileWriting();
    return 0;
}
