#include "site/sitetasks.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace pagewick {

namespace {

// How often results and progress reach the window's thread: often enough to look live,
// seldom enough that a large site does not keep that thread busy.
constexpr int kDeliveryMs = 100;

// A whole site is worked through at a lower priority than the window's thread, so that a key
// pressed meanwhile is served at once. The threads the run starts inherit it.
void giveWayToTheWindow()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, ::gettid());
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, ::gettid(), std::min(nice + 10, 19));
}

} // namespace

SiteTask::SiteTask(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kDeliveryMs);
    connect(&m_timer, &QTimer::timeout, this, &SiteTask::deliver);
}

SiteTask::~SiteTask()
{
    stop();
}

bool SiteTask::isRunning() const
{
    // Not the thread's own state: it may still be ending after finished() has come.
    return m_running;
}

void SiteTask::cancel()
{
    if (m_run)
        m_run->cancel();
}

bool SiteTask::wait(QDeadlineTimer deadline)
{
    return !m_thread || m_thread->wait(deadline);
}

void SiteTask::stop()
{
    m_timer.stop();
    m_running = false;
    if (!m_thread)
        return;
    m_run->cancel();
    m_thread->wait();
    m_thread.reset();
}

void SiteTask::deliver()
{
    const qsizetype done = m_progress->done;
    const qsizetype total = m_progress->total;
    if (total >= 0 && (done != m_shownDone || total != m_shownTotal)) {
        m_shownDone = done;
        m_shownTotal = total;
        emit progressed(done, total);
    }
    deliverFound();
}

void SiteTask::launch(std::function<void(SiteRun& run)> job, std::function<void()> done)
{
    stop();
    const int generation = ++m_generation;
    m_progress = std::make_shared<Progress>();
    m_shownDone = m_shownTotal = -1;
    m_run
        = std::make_shared<SiteRun>([progress = m_progress](qsizetype filesDone, qsizetype total) {
              progress->done = filesDone;
              progress->total = total;
          });
    m_thread.reset(QThread::create(
        [this, run = m_run, job = std::move(job), done = std::move(done), generation]() mutable {
            giveWayToTheWindow();
            job(*run);
            // The timer's last round, on this object's thread; dropped when another run has
            // started meanwhile.
            QMetaObject::invokeMethod(
                this,
                [this, generation, done = std::move(done)] {
                    if (generation != m_generation)
                        return;
                    m_timer.stop();
                    m_running = false;
                    deliver();
                    done();
                },
                Qt::QueuedConnection);
        }));
    m_running = true;
    m_timer.start();
    m_thread->start();
}

LinkCheckTask::LinkCheckTask(QObject* parent) : SiteTask(parent) { }

void LinkCheckTask::start(LinkCheckRequest request)
{
    m_found = std::make_shared<FoundSoFar<PageLinks>>();
    auto summary = std::make_shared<LinkCheckSummary>();
    request.found = [found = m_found](PageLinks page) { found->add(std::move(page)); };
    launch([request = std::move(request),
            summary](SiteRun& run) { *summary = checkLinks(request, run); },
           [this, summary] { emit finished(*summary); });
}

void LinkCheckTask::deliverFound()
{
    if (QList<PageLinks> pages = m_found->take(); !pages.isEmpty())
        emit found(pages);
}

FindInFilesTask::FindInFilesTask(QObject* parent) : SiteTask(parent) { }

void FindInFilesTask::start(FindInFilesRequest request)
{
    m_found = std::make_shared<FoundSoFar<FileMatches>>();
    auto summary = std::make_shared<FindInFilesSummary>();
    request.found = [found = m_found](FileMatches file) { found->add(std::move(file)); };
    launch([request = std::move(request),
            summary](SiteRun& run) { *summary = findInFiles(request, run); },
           [this, summary] { emit finished(*summary); });
}

void FindInFilesTask::deliverFound()
{
    if (QList<FileMatches> files = m_found->take(); !files.isEmpty())
        emit found(files);
}

} // namespace pagewick
