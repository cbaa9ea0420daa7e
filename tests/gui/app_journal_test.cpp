/*
 * Tests the crash-recovery journal through a real main window: writes wait until typing pauses,
 * saved, closed or cleanly ended documents leave no file, an earlier run's files are offered back
 * or set aside, and write failures are reported. Each test plants files, sets the journal's file
 * access or queues message answers before calling startWindow, because the window takes the
 * journal as it is at that moment. Journal writes are queued, so every check of the disk goes
 * through journalled, which waits for them first. The fake platform records each message box and
 * answers from its queue.
 */
#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "fakes/fakeservices.h"
#include "workspace/fileio.h"
#include "workspace/recoveryjournal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace pagewick {
namespace {

using namespace std::chrono_literals;

// Idle delay handed to the window; waitIdle waits three times this, leaving room past the timer
// before the disk is checked.
constexpr auto kIdle = 150ms;

// A main window keeping its journal in a folder of the test's own, with short timers.
struct JournalFixture : ::testing::Test {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("recovery"));
    fakes::FakePlatform platform{dir.path()};
    std::unique_ptr<RecoveryJournal> journal;
    std::unique_ptr<MainWindow> window;

    // Keeps a journal the test already made, so a test can swap its file access before the window
    // uses it.
    void startWindow()
    {
        if (!journal)
            journal = std::make_unique<RecoveryJournal>(folder);
        // The journal must be open before keepJournal hands it to the window.
        ASSERT_TRUE(journal->open());
        window = std::make_unique<MainWindow>(platform.services());
        window->keepJournal(*journal, kIdle, 1000ms);
        window->start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Focus on the editor so QTest key clicks reach it.
        editor()->setFocus();
    }
    void TearDown() override
    {
        // A test that never started a window has nothing to clear.
        if (!window)
            return;
        // Slots are numbered from 1; clearing changed on each means destroying the window meets no
        // unsaved document and so no question from the fake platform.
        for (int s = 1; s <= window->workspace().slotCount(); ++s)
            window->workspace().slot(s).changed = false;
        window.reset();
    }
    ExactTextEdit* editor() const { return window->editorWindow()->editor; }

    void type(const QString& text) { QTest::keyClicks(editor(), text); }
    // The journal of slot s as it is on disk once every queued write is done.
    std::optional<JournalRecord> journalled(int s)
    {
        // Writes are queued, so the file is read only after they finish; a missing file or bytes
        // that do not decode both give no record.
        journal->waitForWrites();
        const ReadResult read = readWholeFile(journal->fileOf(s));
        return read.bytes ? decodeJournal(*read.bytes) : std::nullopt;
    }
    void waitIdle() { QTest::qWait(int(kIdle.count()) * 3); }

    // What a killed run leaves: a session folder with journal files and no live owner.
    void plantEarlierRun(const QList<QByteArray>& files)
    {
        // The session is named by the test, not by this run, so the window sees it as another
        // run's.
        const QString session = QDir(folder).filePath(QStringLiteral("session-earlier"));
        QDir().mkpath(session);
        int n = 1;
        // Files are named slot-1.journal, slot-2.journal and so on in list order;
        // writeFileAtomically gives a false value on success, as the assertion expects.
        for (const QByteArray& bytes : files)
            ASSERT_FALSE(writeFileAtomically(
                QDir(session).filePath(QStringLiteral("slot-%1.journal").arg(n++)), bytes));
    }
};

TEST_F(JournalFixture, WritesAfterTheUserStopsTypingNotOnEveryKey)
{
    startWindow();
    editor()->setCaretPosition(0);
    type(QStringLiteral("ab"));
    // Checked at once, before the idle delay has passed.
    EXPECT_FALSE(journalled(1)) << "nothing is written while the keys come";
    waitIdle();
    const auto first = journalled(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, QStringLiteral("noname1.htm"));
    EXPECT_EQ(first->text, editor()->wholeText());

    // One more key restarts the wait, so the journal still holds the text of the first write.
    type(QStringLiteral("c"));
    EXPECT_EQ(journalled(1)->text, first->text) << "one more key writes nothing at once";
    waitIdle();
    EXPECT_EQ(journalled(1)->text, editor()->wholeText());
}

TEST_F(JournalFixture, SavedClosedAndCleanlyEndedDocumentsLeaveNoJournal)
{
    startWindow();
    type(QStringLiteral("x"));
    window->command(commands::kNewDocument)->trigger();
    type(QStringLiteral("y"));
    waitIdle();
    ASSERT_TRUE(journalled(1)) << "the document left behind is still unsaved";
    ASSERT_TRUE(journalled(2));

    // A fresh noname2.htm has no file name to ask about, so Save needs no answer queued.
    window->command(commands::kSave)->trigger(); // slot 2, noname2.htm, no question
    QTest::qWait(10);
    EXPECT_FALSE(journalled(2));
    EXPECT_TRUE(journalled(1));

    // The one queued Yes answers the exit question for every unsaved slot.
    platform.messages.answers.push_back(MsgResult::Yes); // quit saving everything
    window->command(commands::kExit)->trigger();
    journal->waitForWrites();
    EXPECT_TRUE(QDir(folder).isEmpty()) << QDir(folder).entryList().join(u' ').toStdString();
}

TEST_F(JournalFixture, RecoversAnEarlierRunsDocumentsWhenTheUserSaysYes)
{
    // The accented letter, the CRLF and the BOM format check that text and format come back
    // unchanged through encoding.
    const QString text = QStringLiteral("<p>caf\u00e9\r\nsaved nowhere</p>\n");
    plantEarlierRun(
        {encodeJournal({QStringLiteral("/site/page.htm"), FileFormat::utf8(true), text}),
         encodeJournal({QStringLiteral("noname2.htm"), FileFormat::windows1252(),
                        QStringLiteral("second")})});
    startWindow();
    platform.messages.answers.push_back(MsgResult::Yes);
    window->recoverUnsavedWork();

    // Both documents are listed in a single Yes/No question, each name ended by CRLF.
    ASSERT_EQ(platform.messages.calls.size(), 1);
    const fakes::MessageCall& question = platform.messages.calls.constFirst();
    EXPECT_EQ(question.caption, QStringLiteral("Recover unsaved work"));
    EXPECT_TRUE(question.text.contains(QStringLiteral("/site/page.htm\r\nnoname2.htm\r\n")));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);

    // The untouched start-up page made way: no two documents are named noname1.htm.
    Workspace& ws = window->workspace();
    ASSERT_EQ(ws.slotCount(), 2);
    EXPECT_EQ(ws.slot(1).name, QStringLiteral("/site/page.htm"));
    EXPECT_EQ(ws.slot(1).text, text);
    EXPECT_TRUE(ws.slot(1).changed);
    EXPECT_TRUE(ws.slot(1).format.isUtf8());
    EXPECT_TRUE(ws.slot(1).format.bom);
    EXPECT_EQ(ws.current().name, QStringLiteral("noname2.htm"));
    EXPECT_EQ(editor()->wholeText(), QStringLiteral("second"));
    EXPECT_TRUE(ws.current().changed);

    // The recovered documents are journalled again, by this run, and only then do the earlier
    // run's files go.
    QTest::qWait(10);
    EXPECT_EQ(journalled(1)->text, text);
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("session-earlier")));
}

TEST_F(JournalFixture, NoDiscardsAndDamagedFilesAreKeptAside)
{
    const QByteArray good = encodeJournal(
        {QStringLiteral("noname1.htm"), FileFormat::windows1252(), QStringLiteral("x")});
    // Cutting three bytes off the end makes the second file fail to decode.
    plantEarlierRun({good, good.left(good.size() - 3)});
    startWindow();
    // Answers are used in order: Ok for the damaged-files notice, which comes first, then No to
    // recovery.
    platform.messages.answers.push_back(MsgResult::Ok);
    platform.messages.answers.push_back(MsgResult::No);
    window->recoverUnsavedWork();

    ASSERT_EQ(platform.messages.calls.size(), 2);
    EXPECT_TRUE(platform.messages.calls[0].text.startsWith(
        QStringLiteral("These recovery files are damaged and were not opened:")));
    EXPECT_TRUE(platform.messages.calls[0].text.contains(QStringLiteral("slot-2.journal")));
    EXPECT_TRUE(platform.messages.calls[0].text.contains(
        QStringLiteral("They are kept in %1/damaged,").arg(folder)));
    // Answering No opens nothing, yet the session folder still goes; the damaged file alone is
    // kept.
    EXPECT_EQ(window->workspace().slotCount(), 1) << "No opens nothing";
    journal->waitForWrites(); // the files go behind the writes already asked for
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("session-earlier")));
    EXPECT_EQ(QDir(folder + QStringLiteral("/damaged")).entryList(QDir::Files).size(), 1);
}

// The writer seam: a disk that is full until the test makes room.
std::atomic<bool> diskFull{false};
// Stands in for the write call: while diskFull is set it fails as a full disk does, with ENOSPC in
// errno, and otherwise writes normally.
qint64 writeUnlessFull(int fd, const char* data, qint64 size)
{
    if (diskFull) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size_t(size));
}

TEST_F(JournalFixture, AJournalThatCannotBeWrittenSaysSoOnceMarksItAndKeepsTrying)
{
    // Set before the journal exists, so its very first write fails.
    diskFull = true;
    journal = std::make_unique<RecoveryJournal>(folder);
    FileAccess access;
    access.write = writeUnlessFull;
    // The access is set before startWindow, which keeps this journal instead of making a new one.
    journal->setFileAccess(access);
    startWindow();
    auto* mark = window->findChild<QLabel*>(QStringLiteral("journalLabel"));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isHidden());

    type(QStringLiteral("a"));
    waitIdle();
    journal->waitForWrites();
    // The failure is reported from the writer, so the window needs a moment of the event loop to
    // show it.
    QTest::qWait(10); // the writer's news reaches the window
    ASSERT_EQ(platform.messages.calls.size(), 1);
    const fakes::MessageCall& told = platform.messages.calls[0];
    EXPECT_EQ(told.caption, QStringLiteral("Unsaved work"));
    EXPECT_TRUE(told.text.startsWith(
        QStringLiteral("The journal of unsaved work cannot be written in %1:\r\n%2\r\n")
            .arg(folder, qt_error_string(ENOSPC))))
        << told.text.toStdString();
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), QStringLiteral("Unsaved work not journalled"));

    type(QStringLiteral("b"));
    waitIdle();
    journal->waitForWrites();
    QTest::qWait(10);
    // A second failing write neither asks again nor hides the mark.
    EXPECT_EQ(platform.messages.calls.size(), 1) << "said once";
    EXPECT_TRUE(mark->isVisible());

    // Room again: without another key, the next try writes the journal and the mark goes.
    diskFull = false;
    // No key is pressed, so only the journal's own retry can write the file and hide the mark;
    // this waits up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mark->isHidden(); }, 5000));
    ASSERT_TRUE(journalled(1));
    EXPECT_EQ(journalled(1)->text, editor()->wholeText());
    EXPECT_EQ(platform.messages.calls.size(), 1);
}

TEST_F(JournalFixture, AJournalFolderThatCannotBeMadeIsReportedAtStart)
{
    // A plain file at the folder's path makes open fail.
    ASSERT_FALSE(writeFileAtomically(folder, "a file where the folder should be"));
    journal = std::make_unique<RecoveryJournal>(folder);
    EXPECT_FALSE(journal->open());
    window = std::make_unique<MainWindow>(platform.services());
    window->keepJournal(*journal, kIdle, 1000ms);
    // The window still starts with a journal that failed to open and reports it once.
    window->start();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_TRUE(platform.messages.calls[0].text.startsWith(
        QStringLiteral("The journal of unsaved work cannot be written in %1:").arg(folder)));
    // The mark is shown from the start, before anything is typed.
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("journalLabel"))->isHidden());
}

} // namespace
} // namespace pagewick
