#pragma once
// The checks that read the whole page while the user types: tidy's diagnostics and the
// nesting check, run on a worker thread over a copy of the text, after a pause in typing and
// only when the text moved on since the last run. Every run is tagged with the generation of
// the text it read; a result that comes back after the user typed on is moved through the
// edits made since (what they touched is dropped), and the result of a run that a newer one
// replaced is dropped, so a problem is never shown at the wrong place.
//
// A view holds one PageChecker per document shown, tells it of every edit (noteChanges) and
// of a text replaced whole (textReplaced), and shows problems() whenever problemsChanged()
// comes: the list, the underlines, the counts. Nothing here runs the checks on the typing
// path: an edit moves the problems shown and restarts a timer.

#include "validator/problem.h"
#include "validator/tidycheck.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace pagewick {

class TextChanges;

struct PageCheckOptions {
    bool tidy = true;
    bool nesting = true;
    TidyOptions tidyOptions;

    bool operator==(const PageCheckOptions& o) const
    {
        return tidy == o.tidy && nesting == o.nesting
            && tidyOptions.warnings == o.tidyOptions.warnings
            && tidyOptions.accessibility == o.tidyOptions.accessibility
            && tidyOptions.info == o.tidyOptions.info;
    }
};

struct PageCheckResult {
    quint64 generation = 0;  // of the text that was read
    QList<Problem> problems; // both checks', in document order
    bool complete = false;   // false when cancelled: then problems are partial
    QString failure;         // why tidy could not check the page, or empty
};

// The checks of one run, on any thread.
PageCheckResult checkPage(QStringView text, const PageCheckOptions& options, quint64 generation,
                          const std::atomic<bool>* cancel = nullptr);

// How the checker reads the page of its view.
struct PageAccess {
    std::function<QString()> wholeText; // asked only when a check starts; copied at once
    std::function<qsizetype()> size;
    CharacterAt characterAt;
};

class PageChecker : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPause{500};
    // Pages longer than this (in characters) are checked only when asked (checkNow).
    static constexpr qsizetype kAutomaticLimit = 2 * 1024 * 1024;

    enum class Status {
        Current,  // the problems shown come from a check of the text as it is
        Waiting,  // the text changed; a check starts after the pause
        Checking, // a check of the text as it is runs
        OnDemand, // the text changed but is too long to check while typing: checkNow()
        Failed,   // tidy could not check the text (failure() says why)
    };
    Q_ENUM(Status)

    explicit PageChecker(PageAccess page, QObject* parent = nullptr,
                         std::chrono::milliseconds pause = kPause);
    // Cancels a run still going and waits for it to stop, which takes a moment at most.
    ~PageChecker() override;

    const PageCheckOptions& options() const { return m_options; }
    // Other options check the text again after the pause.
    void setOptions(const PageCheckOptions& options);
    qsizetype automaticLimit() const { return m_automaticLimit; }
    void setAutomaticLimit(qsizetype characters);

    // The text was edited: changes lead from the text before to the text now.
    void noteChanges(const TextChanges& changes);
    // The view shows another text (a document opened or switched to): every problem goes.
    void textReplaced();
    // Checks the text now, whatever its length.
    void checkNow();

    // The problems of the text as it is now, in document order.
    const QList<Problem>& problems() const { return m_problems; }
    Status status() const { return m_status; }
    QString failure() const { return m_failure; }
    // Rises with every edit and every text replaced.
    quint64 generation() const { return m_generation; }

signals:
    void problemsChanged();
    void statusChanged(PageChecker::Status status);

private:
    void start(bool onDemand);
    void finished(const PageCheckResult& result);
    void setStatus(Status status);
    void setProblems(QList<Problem> problems);
    void cancelRun();

    PageAccess m_page;
    PageCheckOptions m_options;
    qsizetype m_automaticLimit = kAutomaticLimit;
    QTimer m_pause;
    QThreadPool m_worker;

    quint64 m_generation = 1;
    quint64 m_checkedGeneration = 0; // of the text last checked to the end
    quint64 m_runGeneration = 0;     // of the text the run going on reads, or 0
    std::shared_ptr<std::atomic<bool>> m_cancelRun;
    std::unique_ptr<TextChanges> m_sinceRun; // the edits made since that run's copy
    QList<Problem> m_problems;
    Status m_status = Status::Waiting;
    QString m_failure;
};

} // namespace pagewick
