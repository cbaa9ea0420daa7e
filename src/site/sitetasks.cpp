#include "site/sitetasks.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace pagewick {

namespace {

// How often results and progress reach the window's thread at most: often enough to look
// live, seldom enough that a large site does not flood it with events.
constexpr qint64 kDeliveryMs = 100;

// Results gathered on the run's threads and handed on in batches.
template <typename Item> class Batches {
public:
    using Deliver = std::function<void(QList<Item>)>;
    explicit Batches(Deliver deliver) : m_deliver(std::move(deliver)) { }

    // Called one at a time. The first item goes at once, so that the list starts to fill.
    void add(Item item)
    {
        m_items.append(std::move(item));
        if (!m_timer.isValid() || m_timer.elapsed() >= kDeliveryMs)
            flush();
    }

    void flush()
    {
        m_timer.start();
        if (!m_items.isEmpty())
            m_deliver(std::exchange(m_items, {}));
    }

private:
    Deliver m_deliver;
    QList<Item> m_items;
    QElapsedTimer m_timer;
};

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

SiteTask::SiteTask(QObject* parent) : QObject(parent) { }

SiteTask::~SiteTask()
{
    stop();
}

bool SiteTask::isRunning() const
{
    return m_thread && m_thread->isRunning();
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
    if (!m_thread)
        return;
    m_run->cancel();
    m_thread->wait();
    m_thread.reset();
}

void SiteTask::launch(std::function<void(SiteRun& run, int generation)> job)
{
    stop();
    const int generation = ++m_generation;
    auto shown = std::make_shared<QElapsedTimer>();
    m_run = std::make_shared<SiteRun>([this, generation, shown](qsizetype done, qsizetype total) {
        if (shown->isValid() && shown->elapsed() < kDeliveryMs && done < total)
            return;
        shown->start();
        post(generation, [this, done, total] { emit progressed(done, total); });
    });
    m_thread.reset(QThread::create([run = m_run, job = std::move(job), generation] {
        giveWayToTheWindow();
        job(*run, generation);
    }));
    m_thread->start();
}

void SiteTask::post(int generation, std::function<void()> deliver)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            if (generation == m_generation)
                deliver();
        },
        Qt::QueuedConnection);
}

LinkCheckTask::LinkCheckTask(QObject* parent) : SiteTask(parent) { }

void LinkCheckTask::start(LinkCheckRequest request)
{
    launch([this, request = std::move(request)](SiteRun& run, int generation) mutable {
        Batches<PageLinks> batches([this, generation](QList<PageLinks> pages) {
            post(generation, [this, pages = std::move(pages)] { emit found(pages); });
        });
        request.found = [&batches](PageLinks page) { batches.add(std::move(page)); };
        const LinkCheckSummary summary = checkLinks(request, run);
        batches.flush();
        post(generation, [this, summary] { emit finished(summary); });
    });
}

FindInFilesTask::FindInFilesTask(QObject* parent) : SiteTask(parent) { }

void FindInFilesTask::start(FindInFilesRequest request)
{
    launch([this, request = std::move(request)](SiteRun& run, int generation) mutable {
        Batches<FileMatches> batches([this, generation](QList<FileMatches> files) {
            post(generation, [this, files = std::move(files)] { emit found(files); });
        });
        request.found = [&batches](FileMatches file) { batches.add(std::move(file)); };
        const FindInFilesSummary summary = findInFiles(request, run);
        batches.flush();
        post(generation, [this, summary] { emit finished(summary); });
    });
}

} // namespace pagewick
