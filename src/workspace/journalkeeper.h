#pragma once
// Keeps the journal of unsaved work in step with the workspace. After an edit it waits for
// the user to stop typing (kIdle), or at most kLongest while typing goes on, and then writes
// every changed slot whose text moved on and removes the file of every slot that is saved,
// closed or unchanged. Commands that save, close or switch documents ask for the same
// reconciliation at once (syncSoon). Nothing here runs on every key: an edit only restarts
// a timer.

#include "workspace/recoveryjournal.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>

namespace pagewick {

class Workspace;

class JournalKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kIdle{2000};
    static constexpr std::chrono::milliseconds kLongest{30000};

    JournalKeeper(Workspace& workspace, RecoveryJournal& journal, QObject* parent = nullptr,
                  std::chrono::milliseconds idle = kIdle,
                  std::chrono::milliseconds longest = kLongest);

    // The document shown was edited.
    void noteEdit();
    // Brings the journal in step once the current event is handled.
    void syncSoon();
    // Brings the journal in step now: writes are queued, never waited for.
    void sync();
    // A clean end: the journal goes, with every file of this run.
    void finish();

private:
    struct Written {
        QString name;
        TextEncoding encoding;
        bool bom;
    };

    Workspace& m_workspace;
    RecoveryJournal& m_journal;
    QTimer m_idle;
    QTimer m_longest;
    QSet<int> m_edited;            // slots whose text moved on since their last journal
    QHash<int, Written> m_written; // slots that have a journal file, as written
    bool m_syncQueued = false;
};

} // namespace pagewick
