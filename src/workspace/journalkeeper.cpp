/*
 * Tracks for each workspace slot whether it has a journal file and under which name and format
 * (m_written), whether its text moved on since that write (m_edited), and whether its last write
 * failed (m_failing). sync walks slots 1..slotCount() and writes or removes files until the
 * journal matches the workspace. Two single-shot timers call sync, so edits cost only a timer
 * restart. Results come from the journal's writer thread and are queued onto this object's thread,
 * where onWritten keeps m_failing and emits journalFailing on the first failure and journalWorking
 * once no slot fails.
 */
#include "workspace/journalkeeper.h"

#include "platform/services.h"
#include "workspace/workspace.h"

namespace pagewick {

JournalKeeper::JournalKeeper(Workspace& workspace, RecoveryJournal& journal, QObject* parent,
                             std::chrono::milliseconds idle, std::chrono::milliseconds longest)
    : QObject(parent), m_workspace(workspace), m_journal(journal)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idle);
    m_longest.setSingleShot(true);
    m_longest.setInterval(longest);
    connect(&m_idle, &QTimer::timeout, this, &JournalKeeper::sync);
    connect(&m_longest, &QTimer::timeout, this, &JournalKeeper::sync);
    // The writer thread reports every write; its news is handled here, in this thread.
    m_journal.setWriteListener([this](int slot, const QString& error) {
        // Queued so that onWritten reads and changes m_failing and m_edited only on this object's
        // thread, never on the writer's.
        QMetaObject::invokeMethod(
            this, [this, slot, error] { onWritten(slot, error); }, Qt::QueuedConnection);
    });
}

JournalKeeper::~JournalKeeper()
{
    // Without this, the listener would still capture this after the keeper is gone.
    m_journal.setWriteListener(nullptr);
}

void JournalKeeper::noteEdit()
{
    // Slot numbers start at 1; below that no document is shown and nothing is marked.
    if (m_workspace.currentNumber() < 1)
        return;
    m_edited.insert(m_workspace.currentNumber());
    // Restarted on every edit, so it fires kIdle after the last key; the longest timer is not
    // restarted, so it bounds the wait from the first edit of a burst.
    m_idle.start();
    // Typing that never pauses still reaches the disk every so often.
    if (!m_longest.isActive())
        m_longest.start();
}

void JournalKeeper::syncSoon()
{
    // Any number of requests within one event come down to one sync; the flag stays set until the
    // queued call runs.
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_syncQueued = false;
        sync();
    });
}

void JournalKeeper::sync()
{
    // A sync now covers every pending edit, so neither timer needs to fire.
    m_idle.stop();
    m_longest.stop();
    const int count = m_workspace.slotCount();
    for (int s = 1; s <= count; ++s) {
        const DocumentSlot& slot = m_workspace.slot(s);
        const bool wanted = slot.inUse && slot.changed;
        // A slot that is closed or unchanged keeps no journal file; forget also drops its failure,
        // so journalWorking can come once the last failing slot is gone.
        if (!wanted) {
            if (m_written.remove(s))
                m_journal.remove(s);
            forget(s);
            continue;
        }
        const auto known = m_written.constFind(s);
        const bool same
            = known != m_written.cend() && known->name == slot.name && known->format == slot.format;
        // Skipped only when the file already has this name and format and the text was not edited;
        // a rename or a new format forces a rewrite even without an edit.
        if (same && !m_edited.contains(s))
            continue;
        // The document shown lives in the editor; the others in their slots.
        const QString text = s == m_workspace.currentNumber() ? m_workspace.liveText() : slot.text;
        m_journal.write(s, JournalRecord{slot.name, slot.format, text});
        // Recorded before the queued write succeeds; a failure puts the slot back into m_edited
        // through onWritten, so it is written again.
        m_written.insert(s, Written{slot.name, slot.format});
    }
    // Slots dropped when the workspace collapsed.
    for (auto it = m_written.begin(); it != m_written.end();) {
        // Example: with count 3, a file still recorded for slot 5 is removed.
        if (it.key() > count) {
            m_journal.remove(it.key());
            it = m_written.erase(it);
        } else {
            ++it;
        }
    }
    // Walks a copy, because forget removes from m_failing.
    for (const int s : QSet<int>(m_failing))
        if (s > count)
            forget(s);
    m_edited.clear();
}

void JournalKeeper::forget(int slot)
{
    if (m_failing.remove(slot) && m_failing.isEmpty())
        emit journalWorking();
}

void JournalKeeper::onWritten(int slot, const QString& error)
{
    if (error.isEmpty()) {
        forget(slot);
        return;
    }
    // Taken before the insert, so journalFailing fires once for a run of failures, not once per
    // failing slot.
    const bool first = m_failing.isEmpty();
    m_failing.insert(slot);
    // Written again at the next try, edited or not.
    m_edited.insert(slot);
    // Ensures a retry within the longest interval even when no edit comes.
    if (!m_longest.isActive())
        m_longest.start();
    if (first)
        emit journalFailing(error);
}

void JournalKeeper::finish()
{
    m_idle.stop();
    m_longest.stop();
    m_written.clear();
    m_edited.clear();
    m_journal.clear();
}

bool JournalKeeper::recover(MessageBox& messages)
{
    const QList<LeftoverJournal> leftovers = m_journal.claimLeftovers();
    QList<LeftoverJournal> readable;
    QList<QPair<QString, QString>> keptAside;
    for (const LeftoverJournal& journal : leftovers) {
        // Only records that could be read are offered; the others are moved aside and reported.
        if (journal.record)
            readable << journal;
        else
            keptAside.append({m_journal.keepAside(journal), journal.problem});
    }
    if (!keptAside.isEmpty())
        messages.show(damagedJournalMessage(keptAside, m_journal.damagedFolder()), kRecoveryCaption,
                      MsgButtons::Ok, MsgIcon::Exclamation);
    if (readable.isEmpty()) {
        m_journal.discard({}); // the sessions emptied by keeping files aside
        return false;
    }
    QStringList names;
    for (const LeftoverJournal& journal : readable)
        names << journal.record->name;
    const MsgResult answer = messages.show(recoveryQuestion(names), kRecoveryCaption,
                                           MsgButtons::YesNo, MsgIcon::Exclamation);
    if (answer != MsgResult::Yes) {
        m_journal.discard(readable);
        return false;
    }

    QList<LeftoverJournal> opened;
    QStringList notOpenedNames, notOpenedFiles;
    bool dropped = false;
    // True while one more slot number still fits within kMaxSlots.
    const auto room = [this] { return m_workspace.nextSlotNumber() <= Workspace::kMaxSlots; };
    for (const LeftoverJournal& journal : readable) {
        const JournalRecord& record = *journal.record;
        // The untouched start-up document makes way once the first document is recovered;
        // in a full workspace that is room for one more.
        if (!opened.isEmpty() && !dropped && !room())
            dropped = m_workspace.dropUntouchedStartDocument();
        // Once one document is left out, every later one is left out too, so the not-opened list
        // keeps the journal's order.
        if (!notOpenedNames.isEmpty() || !room()) {
            notOpenedNames << record.name;
            notOpenedFiles << journal.file;
            continue;
        }
        m_workspace.addChangedDocument(record.name, record.text);
        DocumentSlot& slot = m_workspace.current();
        slot.format = record.format;
        opened << journal;
    }
    if (!notOpenedNames.isEmpty())
        messages.show(notRecoveredMessage(notOpenedNames, notOpenedFiles), kRecoveryCaption,
                      MsgButtons::Ok, MsgIcon::Exclamation);
    // If the loop did not drop the untouched start-up document for room, it goes now that
    // something was recovered.
    if (!opened.isEmpty() && !dropped)
        m_workspace.dropUntouchedStartDocument();
    // The recovered documents' new journals are written first; only then do the old files go.
    sync();
    m_journal.discardOnceRewritten(opened);
    return !opened.isEmpty();
}

} // namespace pagewick
