#include "workspace/journalkeeper.h"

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
}

void JournalKeeper::noteEdit()
{
    if (m_workspace.currentNumber() < 1)
        return;
    m_edited.insert(m_workspace.currentNumber());
    m_idle.start();
    // Typing that never pauses still reaches the disk every so often.
    if (!m_longest.isActive())
        m_longest.start();
}

void JournalKeeper::syncSoon()
{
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
    m_idle.stop();
    m_longest.stop();
    const int count = m_workspace.slotCount();
    for (int s = 1; s <= count; ++s) {
        const DocumentSlot& slot = m_workspace.slot(s);
        const bool wanted = slot.inUse() && slot.changed();
        if (!wanted) {
            if (m_written.remove(s))
                m_journal.remove(s);
            continue;
        }
        const TextEncoding encoding = slot.utf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        const auto known = m_written.constFind(s);
        const bool same = known != m_written.cend() && known->name == slot.name()
            && known->encoding == encoding && known->bom == slot.bom();
        if (same && !m_edited.contains(s))
            continue;
        // The document shown lives in the editor; the others in their slots.
        const QString text
            = s == m_workspace.currentNumber() ? m_workspace.liveText() : slot.text();
        m_journal.write(s, JournalRecord{slot.name(), encoding, slot.bom(), text});
        m_written.insert(s, Written{slot.name(), encoding, slot.bom()});
    }
    // Slots dropped when the workspace collapsed.
    for (auto it = m_written.begin(); it != m_written.end();) {
        if (it.key() > count) {
            m_journal.remove(it.key());
            it = m_written.erase(it);
        } else {
            ++it;
        }
    }
    m_edited.clear();
}

void JournalKeeper::finish()
{
    m_idle.stop();
    m_longest.stop();
    m_written.clear();
    m_edited.clear();
    m_journal.clear();
}

} // namespace pagewick
