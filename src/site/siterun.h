#pragma once
// What a run over the files of a site shares with the threads that do its work: the flag
// that cancels it, and where it reports how far it has got.

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>

namespace pagewick {

class SiteRun {
public:
    // Called with the files done and the files in all (0 while the folder is still being
    // read), from the threads of the run, one call at a time.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    SiteRun() = default;
    explicit SiteRun(Progress progress) : m_progress(std::move(progress)) { }

    // From any thread. Every file started is finished; no file is started after it.
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    void reportProgress(qsizetype done, qsizetype total);

private:
    std::atomic<bool> m_cancelled = false;
    QMutex m_progressLock;
    Progress m_progress;
};

// The threads a run uses, the calling thread included.
int siteThreadCount();

// Calls work(index, worker) for every index in [0, count) on up to threads threads, the
// calling thread being one of them; worker numbers the thread from 0 to threads - 1, so that
// each can keep state of its own. No index is started once run is cancelled. Returns when
// every started call has returned.
void forEachIndex(qsizetype count, const SiteRun& run,
                  const std::function<void(qsizetype index, int worker)>& work,
                  int threads = siteThreadCount());

} // namespace pagewick
