#include "edithistory.h"

#include <algorithm>

namespace pagewick {

EditHistory::EditHistory() { reset(QString()); }

void EditHistory::reset(const QString& entry0)
{
    m_entries = QStringList{entry0};
    m_pos = 0;
}

void EditHistory::append(const QString& text)
{
    if (undoCount() >= kMaxEntries)
        m_entries.removeFirst();
    m_entries.append(text);
    m_pos = undoCount();
}

QString EditHistory::entry(int index) const
{
    return m_entries.value(index);
}

void EditHistory::setUndoPos(int pos)
{
    m_pos = std::clamp(pos, 0, undoCount());
}

} // namespace pagewick
