/*
 * Exercises LinkCheckTask and FindInFilesTask, which run a scan away from their owner and hand
 * back batches, progress and a finished signal through the owner's event loop. That is why every
 * test first makes sure the shared QCoreApplication exists and then pumps events with
 * runEventsUntil. After finished arrives, one more processEvents call lets any signal queued
 * behind it land, such as a second finished, before the counts are checked.
 */
#include "site/sitetasks.h"

#include "unit/site_fixture.h"
#include "support/qtprinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

using sitefixture::put;

// The tasks deliver through the event loop of the thread that owns them.
QCoreApplication& application()
{
    // The statics keep argc and argv valid for as long as the application lives, and they create a
    // single application that every test shares.
    static int argc = 1;
    static char name[] = "unit_site";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until done() holds or ten seconds have passed.
template <typename Done> bool runEventsUntil(Done done)
{
    // Waits at most 10000 ms. processEvents returns after 20 ms even when no event comes, so the
    // deadline is checked often.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Tests done() again, so the caller can tell a met condition from a timeout.
    return done();
}

bool putPages(const QString& folder, int count, const QByteArray& text)
{
    for (int i = 0; i < count; ++i)
        if (!put(folder, QStringLiteral("page%1.htm").arg(i), text))
            return false;
    return true;
}

TEST(SiteTasks, LinkCheckDeliversOnTheOwnersThreadThenFinishesOnce)
{
    application();
    QTemporaryDir dir;
    ASSERT_TRUE(putPages(dir.path(), 40, "<a href=\"gone.htm\">"));
    LinkCheckTask task;
    QStringList pages;
    bool onOwnThread = true;
    qsizetype lastDone = -1;
    qsizetype lastTotal = -1;
    QList<LinkCheckSummary> finished;
    // Connections are made before start, so no early batch is missed.
    QObject::connect(&task, &LinkCheckTask::found, [&](const QList<PageLinks>& batch) {
        onOwnThread = onOwnThread && QThread::currentThread() == application().thread();
        for (const PageLinks& page : batch)
            pages << page.page;
    });
    QObject::connect(&task, &SiteTask::progressed, [&](qsizetype done, qsizetype total) {
        lastDone = done;
        lastTotal = total;
    });
    QObject::connect(&task, &LinkCheckTask::finished,
                     [&](const LinkCheckSummary& summary) { finished << summary; });
    LinkCheckRequest request;
    request.folder = dir.path();
    task.start(request);
    ASSERT_TRUE(runEventsUntil([&] { return !finished.isEmpty(); }));
    QCoreApplication::processEvents();

    EXPECT_TRUE(onOwnThread);
    EXPECT_EQ(pages.size(), 40);
    // Equal sizes mean that no page was delivered twice.
    EXPECT_EQ(pages.size(), QSet<QString>(pages.begin(), pages.end()).size());
    // Progress ends at 40 of 40.
    EXPECT_EQ(lastDone, 40);
    EXPECT_EQ(lastTotal, 40);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0].problems, 40);
    EXPECT_FALSE(task.isRunning());
}

TEST(SiteTasks, StartingAgainDropsWhatTheEarlierRunHadNotDelivered)
{
    application();
    QTemporaryDir first;
    QTemporaryDir second;
    // 300 pages give the first run enough work that it is still going when the second start comes.
    ASSERT_TRUE(putPages(first.path(), 300, "<a href=\"gone.htm\">"));
    ASSERT_TRUE(putPages(second.path(), 1, "<a href=\"gone.htm\">"));
    LinkCheckTask task;
    QStringList pages;
    QList<LinkCheckSummary> finished;
    QObject::connect(&task, &LinkCheckTask::found, [&](const QList<PageLinks>& batch) {
        for (const PageLinks& page : batch)
            pages << page.page;
    });
    QObject::connect(&task, &LinkCheckTask::finished,
                     [&](const LinkCheckSummary& summary) { finished << summary; });
    LinkCheckRequest request;
    request.folder = first.path();
    task.start(request);
    // The task runs for up to 10 ms on the first folder before it is restarted.
    task.wait(QDeadlineTimer(10)); // let the first run deliver something meanwhile
    request.folder = second.path();
    task.start(request);
    ASSERT_TRUE(runEventsUntil([&] { return !finished.isEmpty(); }));
    QCoreApplication::processEvents();

    // Only the single page of the second folder arrives. Batches from the first run are dropped,
    // even those that were ready before the restart.
    EXPECT_EQ(pages, QStringList({second.filePath("page0.htm")}));
    ASSERT_EQ(finished.size(), 1);
    // A single finished signal arrives, carrying the second run's single file.
    EXPECT_EQ(finished[0].files, 1);
}

TEST(SiteTasks, CancelledFindStillFinishesAndSaysSo)
{
    application();
    QTemporaryDir dir;
    ASSERT_TRUE(putPages(dir.path(), 300, "cat"));
    FindInFilesTask task;
    qsizetype delivered = 0;
    QList<FindInFilesSummary> finished;
    QObject::connect(&task, &FindInFilesTask::found,
                     [&](const QList<FileMatches>& batch) { delivered += batch.size(); });
    QObject::connect(&task, &FindInFilesTask::finished,
                     [&](const FindInFilesSummary& summary) { finished << summary; });
    FindInFilesRequest request;
    request.folder = dir.path();
    request.pattern = "cat";
    // Cancelling right after start still has to produce exactly one finished signal.
    task.start(request);
    task.cancel();
    ASSERT_TRUE(runEventsUntil([&] { return !finished.isEmpty(); }));
    QCoreApplication::processEvents();

    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0].cancelled);
    EXPECT_LT(finished[0].files, 300);
    // Every page holds "cat", so each delivered file is one with matches, and the summary agrees
    // with what was delivered.
    EXPECT_EQ(delivered, finished[0].filesWithMatches);
}

} // namespace
} // namespace pagewick
