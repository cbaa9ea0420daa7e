// Recovering an earlier run's unsaved work into the workspace: what is opened, what is kept,
// and that no file goes before its document is safe again.
#include "fakes/fakeservices.h"
#include "fakes/textview.h"
#include "workspace/journalkeeper.h"
#include "workspace/newpage.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace pagewick {
namespace {

// Every record planted by these tests is UTF-8, so only the name and the text vary between them.
JournalRecord record(const QString& name, const QString& text)
{
    return JournalRecord{name, FileFormat::utf8(), text};
}

// The writer seams: a write that stops until the test lets it go, and a full disk.
QSemaphore writerStopped;
// Both semaphores start with no resources. The writer releases writerStopped when it enters a
// write and then waits on writerGoesOn, so the test decides when each blocked write may finish.
QSemaphore writerGoesOn;
// Tells the test that a journal write has begun, then blocks until the test lets it go, then does
// the real write. This is how a test holds the new journal half-written and looks at the disk in
// between.
qint64 stoppedWrite(int fd, const char* data, qint64 size)
{
    writerStopped.release();
    writerGoesOn.acquire();
    return ::write(fd, data, size_t(size));
}
// Fails every write the way write(2) reports a full disk: -1 with errno set to ENOSPC, without
// touching the descriptor.
qint64 fullDisk(int, const char*, qint64)
{
    errno = ENOSPC;
    return -1;
}

// Member order matters here: dir must exist before folder is derived from it, and platform and
// view before ws, which is built from them. The recovery folder itself is created only when a test
// plants files in it.
struct RecoveryFixture : ::testing::Test {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("recovery"));
    fakes::FakePlatform platform;
    fakes::TextView view;
    Workspace ws{view, platform.messages};

    void SetUp() override
    {
        // The callback is set before start() so that edits made in the view reach the workspace
        // from the first one on.
        view.onChanged = [this] { ws.onTextChanged(); };
        ws.start();
    }

    // What a killed run leaves: a session folder with journal files and no live owner.
    QStringList plantEarlierRun(const QList<JournalRecord>& records)
    {
        // Files are numbered slot-1, slot-2, … in record order, and the tests rely on that when
        // they index old[i]. The EXPECT_FALSE means writeFileAtomically is expected to report
        // nothing.
        const QString session = QDir(folder).filePath(QStringLiteral("session-earlier"));
        QDir().mkpath(session);
        QStringList files;
        int n = 1;
        for (const JournalRecord& r : records) {
            files << QDir(session).filePath(QStringLiteral("slot-%1.journal").arg(n++));
            EXPECT_FALSE(writeFileAtomically(files.last(), encodeJournal(r)));
        }
        return files;
    }
    // What the next run is offered.
    QList<LeftoverJournal> offeredToTheNextRun()
    {
        // A fresh RecoveryJournal on the same folder stands for the next run. It is called after
        // the test's inner scope has destroyed the journal and keeper, so it sees exactly what a
        // killed process left behind.
        RecoveryJournal next(folder);
        EXPECT_TRUE(next.open());
        return next.claimLeftovers();
    }
};

TEST_F(RecoveryFixture, RecoveredDocumentsTakeThePlaceOfTheUntouchedStartPage)
{
    plantEarlierRun({record(QStringLiteral("noname1.htm"), QStringLiteral("typed before the kill")),
                     record(QStringLiteral("/site/a.htm"), QStringLiteral("a"))});
    RecoveryJournal journal(folder);
    ASSERT_TRUE(journal.open());
    JournalKeeper keeper(ws, journal);
    // The fake message service answers the recovery question with Yes, so the keeper goes ahead
    // and opens the leftovers.
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(keeper.recover(platform.messages));

    ASSERT_EQ(ws.slotCount(), 2) << "the start page made way";
    EXPECT_EQ(ws.slot(1).name, QStringLiteral("noname1.htm"));
    EXPECT_EQ(ws.slot(1).text, QStringLiteral("typed before the kill"));
    EXPECT_EQ(ws.slot(2).name, QStringLiteral("/site/a.htm"));
    EXPECT_EQ(ws.currentNumber(), 2);
    EXPECT_EQ(view.text, QStringLiteral("a"));
}

TEST_F(RecoveryFixture, AnEditedStartPageStaysBesideTheRecoveredDocuments)
{
    plantEarlierRun({record(QStringLiteral("/site/a.htm"), QStringLiteral("a"))});
    view.text += QStringLiteral("mine");
    // The test calls onChanged itself after changing view.text, so the workspace learns that the
    // start page was edited and keeps it.
    view.onChanged();
    RecoveryJournal journal(folder);
    ASSERT_TRUE(journal.open());
    JournalKeeper keeper(ws, journal);
    platform.messages.answers.push_back(MsgResult::Yes);
    keeper.recover(platform.messages);
    ASSERT_EQ(ws.slotCount(), 2);
    EXPECT_EQ(ws.slot(1).name, QStringLiteral("noname1.htm"));
    EXPECT_EQ(ws.slot(2).name, QStringLiteral("/site/a.htm"));
}

TEST_F(RecoveryFixture, TheOldFilesGoOnlyOnceTheNewJournalIsWritten)
{
    const QString text = QStringLiteral("<p>an afternoon's work</p>");
    const QStringList old = plantEarlierRun({record(QStringLiteral("/site/page.htm"), text)});
    {
        RecoveryJournal journal(folder);
        ASSERT_TRUE(journal.open());
        FileAccess stopped;
        // Routing the journal's writes through stoppedWrite lets the test stop the first write of
        // the new journal partway.
        stopped.write = stoppedWrite;
        journal.setFileAccess(stopped);
        JournalKeeper keeper(ws, journal);
        platform.messages.answers.push_back(MsgResult::Yes);
        ASSERT_TRUE(keeper.recover(platform.messages));

        // The writer is stopped in the middle of the new journal: a kill now loses nothing.
        writerStopped.acquire();
        const ReadResult read = readWholeFile(old[0]);
        ASSERT_TRUE(read.bytes) << "the old file is still there";
        EXPECT_EQ(decodeJournal(*read.bytes)->text, text);

        writerGoesOn.release();
        // Once the write has finished, the old leftover must be removed. The new journal for the
        // current slot is then read back with the journal size limit and must hold the same text.
        journal.waitForWrites();
        EXPECT_FALSE(QFile::exists(old[0])) << "once the new journal is written, the old file goes";
        const ReadResult now
            = readWholeFile(journal.fileOf(ws.currentNumber()), {kMaxJournalBytes});
        ASSERT_TRUE(now.bytes);
        EXPECT_EQ(decodeJournal(*now.bytes)->text, text);
    } // killed
    const QList<LeftoverJournal> next = offeredToTheNextRun();
    // The new journal outlives the destruction of the journal and keeper, and the old file is
    // gone, so exactly one leftover is offered.
    ASSERT_EQ(next.size(), 1) << "the new journal, not the old one as well";
    EXPECT_EQ(next[0].record->text, text);
}

TEST_F(RecoveryFixture, TheOldFilesStayWhileTheNewJournalCannotBeWritten)
{
    const QString text = QStringLiteral("kept through a full disk");
    const QStringList old = plantEarlierRun({record(QStringLiteral("/site/page.htm"), text)});
    {
        RecoveryJournal journal(folder);
        ASSERT_TRUE(journal.open());
        FileAccess full;
        full.write = fullDisk;
        journal.setFileAccess(full);
        JournalKeeper keeper(ws, journal);
        platform.messages.answers.push_back(MsgResult::Yes);
        ASSERT_TRUE(keeper.recover(platform.messages));
        journal.waitForWrites();
        // Recovery itself succeeds even though every write fails. The failure shows up only in
        // lastWriteError, and the old file stays, so the next run is offered the original text.
        EXPECT_FALSE(journal.lastWriteError().isEmpty());
        EXPECT_TRUE(QFile::exists(old[0]));
    } // killed
    const QList<LeftoverJournal> next = offeredToTheNextRun();
    ASSERT_EQ(next.size(), 1);
    ASSERT_TRUE(next[0].record);
    EXPECT_EQ(next[0].record->text, text);
}

TEST_F(RecoveryFixture, AFullWorkspaceKeepsTheFilesItCouldNotOpenAndSaysSo)
{
    // Room for one more document, and one more once the untouched start page makes way.
    while (ws.slotCount() < Workspace::kMaxSlots - 1)
        ws.newDocument();
    // Worked case: with kMaxSlots-1 slots in use, one slot is free and dropping the untouched
    // start page frees a second. So /site/1 and /site/2 open into the last two slots and /site/3
    // does not fit. Slot 1 is then noname2.htm, and the last document opened is the one shown.
    const QStringList old
        = plantEarlierRun({record(QStringLiteral("/site/1.htm"), QStringLiteral("one")),
                           record(QStringLiteral("/site/2.htm"), QStringLiteral("two")),
                           record(QStringLiteral("/site/3.htm"), QStringLiteral("three"))});
    {
        RecoveryJournal journal(folder);
        ASSERT_TRUE(journal.open());
        JournalKeeper keeper(ws, journal);
        platform.messages.answers.push_back(MsgResult::Yes);
        ASSERT_TRUE(keeper.recover(platform.messages));
        journal.waitForWrites();

        EXPECT_EQ(ws.slotCount(), Workspace::kMaxSlots);
        EXPECT_EQ(ws.slot(1).name, QStringLiteral("noname2.htm"));
        EXPECT_EQ(ws.slot(Workspace::kMaxSlots - 1).name, QStringLiteral("/site/1.htm"));
        EXPECT_EQ(ws.current().name, QStringLiteral("/site/2.htm"));
        // The first message is the recovery question. The second lists, set off by blank lines
        // with CRLF breaks, each document that could not be opened, together with the path of the
        // file kept for it.
        ASSERT_EQ(platform.messages.calls.size(), 2);
        const QString told = platform.messages.calls[1].text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("The workspace is full"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral(":\r\n\r\n/site/3.htm\r\n\r\n")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(old[2]));
        EXPECT_FALSE(QFile::exists(old[0]) || QFile::exists(old[1]));
        EXPECT_TRUE(QFile::exists(old[2]));
        for (int s = 1; s <= ws.slotCount(); ++s)
            ws.slot(s).changed = false; // saved: no journal of this run is left
        // After the flags are cleared, sync leaves no journal of this run, so the only thing the
        // next run can be offered is the unopened /site/3 file.
        keeper.sync();
        journal.waitForWrites();
    }
    const QList<LeftoverJournal> next = offeredToTheNextRun();
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].record->name, QStringLiteral("/site/3.htm"));
}

TEST_F(RecoveryFixture, DamagedFilesAreNamedWithWhyAndWhereTheyAreKept)
{
    const QByteArray good = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("x")));
    const QString session = QDir(folder).filePath(QStringLiteral("session-earlier"));
    QDir().mkpath(session);
    // Dropping the last byte of a valid encoding gives a file that fails to decode as cut short.
    ASSERT_FALSE(writeFileAtomically(session + QStringLiteral("/slot-1.journal"),
                                     good.left(good.size() - 1)));
    RecoveryJournal journal(folder);
    ASSERT_TRUE(journal.open());
    JournalKeeper keeper(ws, journal);
    // Nothing can be recovered, so recover returns false and no question is asked. The single
    // message is the damage report.
    EXPECT_FALSE(keeper.recover(platform.messages));
    journal.waitForWrites();

    ASSERT_EQ(platform.messages.calls.size(), 1);
    const QString told = platform.messages.calls[0].text;
    // A damaged file is moved into damagedFolder under its session name and slot file name joined
    // by a hyphen. The report gives that path, then an indented reason on the next line, and it
    // ends by naming the folder. The emptied session folder is removed.
    const QString aside
        = journal.damagedFolder() + QStringLiteral("/session-earlier-slot-1.journal");
    EXPECT_TRUE(told.contains(aside + QStringLiteral("\r\n    It is cut short")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("They are kept in %1, in case their text is needed.")
                                  .arg(journal.damagedFolder())))
        << told.toStdString();
    EXPECT_TRUE(QFile::exists(aside));
    EXPECT_FALSE(QFileInfo::exists(session));
}

} // namespace
} // namespace pagewick
