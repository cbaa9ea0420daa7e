#pragma once
// Keeps the journal of unsaved work in step with the workspace. After an edit it waits for
// the user to stop typing (kIdle), or at most kLongest while typing goes on, and then writes
// every changed slot whose text moved on and removes the file of every slot that is saved,
// closed or unchanged. Commands that save, close or switch documents ask for the same
// reconciliation at once (syncSoon). Nothing here runs on every key: an edit only restarts
// a timer. A journal that cannot be written is tried again every kLongest, edits or not,
// and says so (journalFailing) until every document's journal is written again
// (journalWorking).

#include "workspace/recoveryjournal.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>

namespace pagewick {

class MessageBox;
class Workspace;

class JournalKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kIdle{2000};
    static constexpr std::chrono::milliseconds kLongest{30000};

    JournalKeeper(Workspace& workspace, RecoveryJournal& journal, QObject* parent = nullptr,
                  std::chrono::milliseconds idle = kIdle,
                  std::chrono::milliseconds longest = kLongest);
    ~JournalKeeper() override;

    // The document shown was edited.
    void noteEdit();
    // Brings the journal in step once the current event is handled.
    void syncSoon();
    // Brings the journal in step now: writes are queued, never waited for.
    void sync();
    // A clean end: the journal goes, with every file of this run.
    void finish();

    // Offers back the documents an earlier run left in the journal, telling the user through
    // messages: damaged files are named and kept aside, Yes opens the others as changed
    // documents (in place of the untouched start-up document) as far as the workspace has
    // room, No discards them. The files of recovered documents go only once these documents
    // are journalled again; files not opened stay for the next start. True when anything was
    // recovered.
    bool recover(MessageBox& messages);

    // True while some document's journal cannot be written.
    bool failing() const { return !m_failing.isEmpty(); }

signals:
    // The journal stopped being written, for reason.
    void journalFailing(const QString& reason);
    // Every document's journal is written again.
    void journalWorking();

private:
    struct Written {
        QString name;
        FileFormat format;
    };

    void onWritten(int slot, const QString& error);
    void forget(int slot);

    Workspace& m_workspace;
    RecoveryJournal& m_journal;
    QTimer m_idle;
    QTimer m_longest;
    QSet<int> m_edited;            // slots whose text moved on since their last journal
    QHash<int, Written> m_written; // slots that have a journal file, as written
    QSet<int> m_failing;           // slots whose last write failed
    bool m_syncQueued = false;
};

} // namespace pagewick
