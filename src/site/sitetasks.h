#pragma once
// The link check and find in files as a window runs them: on threads of their own at a lower
// priority, so the window's thread never waits, with progress, Cancel, and the results
// delivered on the window's thread in batches, a few times a second at most.
//
// A panel keeps one task, connects its signals, and calls start() with what the user asked
// for (the folder, and a copy of each open document's text by its path); each batch of
// found() is added to the list, grouped by page, and each result gives the page's path and
// the offset, line and column of the place to open. Starting again drops what the earlier
// run has not delivered yet.

#include "site/findinfiles.h"
#include "site/linkcheck.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace pagewick {

// What the threads of a run have found and the window's thread has not taken yet.
template <typename Item> class FoundSoFar {
public:
    void add(Item item)
    {
        const QMutexLocker lock(&m_lock);
        m_items.append(std::move(item));
    }

    QList<Item> take()
    {
        const QMutexLocker lock(&m_lock);
        return std::exchange(m_items, {});
    }

private:
    QMutex m_lock;
    QList<Item> m_items;
};

class SiteTask : public QObject {
    Q_OBJECT

public:
    // Cancels the run still going and waits for the files it has in hand.
    ~SiteTask() override;

    bool isRunning() const;
    // No file is started after it; finished() still comes, saying the run was cancelled.
    void cancel();
    // For tests and benchmarks: waits until the run's threads have ended (its last results
    // and finished() come through this object's event loop after that).
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

signals:
    // Files done and files in all (0 while the folder is being read).
    void progressed(qsizetype done, qsizetype total);

protected:
    explicit SiteTask(QObject* parent);

    // Runs job on a thread of its own, after cancelling the run still going. While it runs,
    // a timer on this object's thread hands on the progress and calls deliverFound(); when
    // it has returned, deliverFound() is called a last time and then done(), unless another
    // run has started meanwhile.
    void launch(std::function<void(SiteRun& run)> job, std::function<void()> done);
    virtual void deliverFound() = 0;

private:
    void stop();
    void deliver();

    int m_generation = 0;
    bool m_running = false; // from launch() until done() is called or the run is stopped
    std::shared_ptr<SiteRun> m_run;
    std::unique_ptr<QThread> m_thread;
    QTimer m_timer;
    // The run's progress, written by its threads and read on the timer.
    struct Progress {
        std::atomic<qsizetype> done = 0;
        std::atomic<qsizetype> total = -1;
    };
    std::shared_ptr<Progress> m_progress;
    qsizetype m_shownDone = -1;
    qsizetype m_shownTotal = -1;
};

class LinkCheckTask : public SiteTask {
    Q_OBJECT

public:
    explicit LinkCheckTask(QObject* parent = nullptr);

    // request.found is not used: the findings come through found().
    void start(LinkCheckRequest request);

signals:
    void found(const QList<pagewick::PageLinks>& pages);
    void finished(const pagewick::LinkCheckSummary& summary);

private:
    void deliverFound() override;

    std::shared_ptr<FoundSoFar<PageLinks>> m_found;
};

class FindInFilesTask : public SiteTask {
    Q_OBJECT

public:
    explicit FindInFilesTask(QObject* parent = nullptr);

    // request.found is not used: the files come through found().
    void start(FindInFilesRequest request);

signals:
    void found(const QList<pagewick::FileMatches>& files);
    void finished(const pagewick::FindInFilesSummary& summary);

private:
    void deliverFound() override;

    std::shared_ptr<FoundSoFar<FileMatches>> m_found;
};

} // namespace pagewick
