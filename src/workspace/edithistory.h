#pragma once
// The edit history of the document shown: entries 0..undoCount() of whole-text snapshots and
// the position undoPos() of the one last put into the editor or last recorded.

#include <QString>
#include <QStringList>

namespace pagewick {

class EditHistory {
public:
    // Counters are signed 16-bit in the model; past this many entries after entry 0 the
    // oldest entries give way.
    static constexpr int kMaxEntries = 32767;

    EditHistory();

    // Empties the history down to entry 0, which holds text (ResetHistory plus the caller's
    // fill of entry 0).
    void reset(const QString& entry0);
    // Appends a snapshot after the last entry, whatever undoPos is; undoPos moves onto it.
    void append(const QString& text);

    QString entry(int index) const;
    int undoCount() const { return static_cast<int>(m_entries.size()) - 1; }
    int undoPos() const { return m_pos; }
    void setUndoPos(int pos);

private:
    QStringList m_entries;
    int m_pos = 0;
};

} // namespace pagewick
