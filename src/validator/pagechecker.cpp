/*
 * Runs the nesting check and tidy over the whole page off the typing path, and keeps the problems
 * shown in step with the text. checkPage joins both checks' problems and sorts them. Each edit
 * raises m_generation and restarts the pause timer; when it fires, start copies the text and runs
 * checkPage on a one-thread pool, tagged with that generation. The result is queued back to
 * finished, which drops it if another run took its place, moves its problems through the edits
 * made since the copy, and sets the status. cancelRun raises the run's shared flag and clears the
 * run's state before another run starts.
 */
#include "validator/pagechecker.h"

#include "text/textchanges.h"

namespace pagewick {

PageCheckResult checkPage(QStringView text, const PageCheckOptions& options, quint64 generation,
                          const std::atomic<bool>* cancel)
{
    PageCheckResult result;
    result.generation = generation;
    result.complete = true;
    if (options.nesting)
        result.problems = nestingProblems(text);
    if (options.tidy) {
        TidyResult tidy = runTidy(text, options.tidyOptions, cancel);
        result.problems += tidy.problems;
        // A tidy failure counts as complete, so finished keeps the result and reports Failed
        // rather than dropping it.
        result.complete = tidy.complete || !tidy.failure.isEmpty();
        result.failure = tidy.failure;
    }
    sortProblems(result.problems);
    return result;
}

PageChecker::PageChecker(PageAccess page, QObject* parent, std::chrono::milliseconds pause)
    : QObject(parent), m_page(std::move(page))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(pause);
    connect(&m_pause, &QTimer::timeout, this, [this] { start(false); });
    // One run at a time: a newer one waits for the one it cancelled, which stops at once.
    m_worker.setMaxThreadCount(1);
    m_pause.start();
}

PageChecker::~PageChecker()
{
    cancelRun();
    // The queued task captures this, so it must end before the members go.
    m_worker.waitForDone();
}

void PageChecker::setOptions(const PageCheckOptions& options)
{
    if (options == m_options)
        return;
    m_options = options;
    // Zeroing this makes start see the unchanged text as unchecked, so the new options get a run.
    m_checkedGeneration = 0;
    cancelRun();
    m_pause.start();
    setStatus(Status::Waiting);
}

void PageChecker::setAutomaticLimit(qsizetype characters)
{
    m_automaticLimit = characters;
}

void PageChecker::noteChanges(const TextChanges& changes)
{
    if (changes.isEmpty())
        return;
    ++m_generation;
    // m_sinceRun exists only while a run goes on; these edits later lead its result from the
    // copied text to the text now.
    if (m_sinceRun)
        m_sinceRun->append(changes);
    if (!m_problems.isEmpty())
        setProblems(moveProblems(m_problems, changes, m_page.size(), m_page.characterAt));
    m_pause.start();
    setStatus(Status::Waiting);
}

void PageChecker::textReplaced()
{
    ++m_generation;
    m_checkedGeneration = 0;
    cancelRun();
    m_failure.clear();
    if (!m_problems.isEmpty())
        setProblems({});
    m_pause.start();
    setStatus(Status::Waiting);
}

void PageChecker::checkNow()
{
    m_pause.stop();
    start(true);
}

void PageChecker::start(bool onDemand)
{
    if (!m_options.tidy && !m_options.nesting) {
        cancelRun();
        // With both checks off, there is nothing to run, so the text counts as checked.
        m_checkedGeneration = m_generation;
        if (!m_problems.isEmpty())
            setProblems({});
        setStatus(Status::Current);
        return;
    }
    // On demand, an already checked text is checked again; one already being read is not.
    if (m_runGeneration == m_generation || (!onDemand && m_checkedGeneration == m_generation))
        return; // this text is checked already, or being checked
    // With the default limit of 2 * 1024 * 1024 = 2097152 characters, a 3,000,000-character page
    // waits for checkNow.
    if (!onDemand && m_page.size() > m_automaticLimit) {
        setStatus(Status::OnDemand);
        return;
    }
    cancelRun();
    // The worker gets a copy of its own, so the document is not left sharing its text: the
    // next edit would otherwise copy all of it.
    QString text;
    {
        const QString page = m_page.wholeText();
        text = QString(page.constData(), page.size());
    }
    m_runGeneration = m_generation;
    m_sinceRun = std::make_unique<TextChanges>();
    m_cancelRun = std::make_shared<std::atomic<bool>>(false);
    // Options and generation are captured by value, so a later setOptions leaves this run
    // unchanged.
    m_worker.start([this, text = std::move(text), options = m_options, generation = m_runGeneration,
                    cancel = m_cancelRun] {
        PageCheckResult result = checkPage(text, options, generation, cancel.get());
        // Queued to the checker's thread; dropped there if a newer run replaced this one.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { finished(result); }, Qt::QueuedConnection);
    });
    setStatus(Status::Checking);
}

void PageChecker::finished(const PageCheckResult& result)
{
    // Generations start at 1, so after cancelRun zeroes m_runGeneration, no late result matches.
    if (result.generation != m_runGeneration)
        return; // a newer run, or another text, took its place
    m_runGeneration = 0;
    m_cancelRun.reset();
    const std::unique_ptr<TextChanges> since = std::move(m_sinceRun);
    // A cancelled run's problems are partial; the run's state is cleared above either way.
    if (!result.complete)
        return;
    m_checkedGeneration = result.generation;
    m_failure = result.failure;
    setProblems(since && !since->isEmpty()
                    ? moveProblems(result.problems, *since, m_page.size(), m_page.characterAt)
                    : result.problems);
    if (!m_failure.isEmpty())
        setStatus(Status::Failed);
    else if (m_checkedGeneration == m_generation)
        setStatus(Status::Current);
    else
        setStatus(Status::Waiting); // the pause restarted by the last edit is still running
}

void PageChecker::cancelRun()
{
    // The task holds its own pointer to the flag, so resetting ours leaves the flag alive for it
    // to read.
    if (m_cancelRun)
        m_cancelRun->store(true, std::memory_order_relaxed);
    m_cancelRun.reset();
    m_runGeneration = 0;
    m_sinceRun.reset();
}

void PageChecker::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void PageChecker::setProblems(QList<Problem> problems)
{
    m_problems = std::move(problems);
    emit problemsChanged();
}

} // namespace pagewick
