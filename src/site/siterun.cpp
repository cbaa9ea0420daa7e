#include "site/siterun.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace pagewick {

void SiteRun::reportProgress(qsizetype done, qsizetype total)
{
    if (!m_progress)
        return;
    const QMutexLocker lock(&m_progressLock);
    m_progress(done, total);
}

int siteThreadCount()
{
    return std::max(1, QThread::idealThreadCount());
}

void forEachIndex(qsizetype count, const SiteRun& run,
                  const std::function<void(qsizetype index, int worker)>& work, int threads)
{
    std::atomic<qsizetype> next = 0;
    auto loop = [&](int worker) {
        for (;;) {
            if (run.isCancelled())
                return;
            const qsizetype index = next.fetch_add(1, std::memory_order_relaxed);
            if (index >= count)
                return;
            work(index, worker);
        }
    };
    threads = int(std::clamp<qsizetype>(count, 1, std::max(1, threads)));
    // A pool of the run's own, so that a whole site never holds up other users of the
    // application's global pool.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, threads - 1));
    for (int worker = 1; worker < threads; ++worker)
        pool.start([&loop, worker] { loop(worker); });
    loop(0);
    pool.waitForDone();
}

} // namespace pagewick
