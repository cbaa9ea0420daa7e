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
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace pagewick {

class SiteTask : public QObject {
    Q_OBJECT

public:
    // Cancels the run still going and waits for its files in hand (a few milliseconds).
    ~SiteTask() override;

    bool isRunning() const;
    // No file is started after it; finished() still comes, saying the run was cancelled.
    void cancel();
    // For tests and benchmarks: waits until the run has ended (its last signals may still
    // be on their way to this object's thread).
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

signals:
    // Files done and files in all (0 while the folder is being read).
    void progressed(qsizetype done, qsizetype total);

protected:
    explicit SiteTask(QObject* parent);

    // Runs job on a thread of its own, after cancelling the run still going; generation
    // tells post() which run delivers.
    void launch(std::function<void(SiteRun& run, int generation)> job);
    // Calls deliver on this object's thread, unless another run has started meanwhile.
    void post(int generation, std::function<void()> deliver);

private:
    void stop();

    int m_generation = 0;
    std::shared_ptr<SiteRun> m_run;
    std::unique_ptr<QThread> m_thread;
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
};

} // namespace pagewick
