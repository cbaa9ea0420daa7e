#pragma once
// The edit history of the document shown: entries 0..lastIndex() of whole-text snapshots and
// the position() of the one last put into the editor or last recorded.
//
// Every entry reads back as the exact text it was recorded with, but the store keeps only one
// full text (the last entry, normally shared with the editor's own string) plus, per entry, the
// small reversible change that leads to it from the entry before. A key release on a large
// document therefore costs a comparison, not a copy, and thousands of snapshots cost little
// more than the characters typed.

#include <QString>

#include <cstddef>
#include <deque>

namespace pagewick {

class EditHistory {
public:
    // Counters are signed 16-bit in the model; past this many entries after entry 0 the
    // oldest entries give way.
    static constexpr int kMaxEntries = 32767;

    EditHistory();

    // Empties the history down to entry 0, which holds entry0.
    void reset(const QString& entry0);
    // Appends a snapshot after the last entry, whatever position() is; the position moves onto it.
    void append(const QString& text);

    // The exact text of entry index, or an empty text outside 0..lastIndex(). Reading walks
    // from the entry read last, so stepping one entry back or forth costs one change.
    QString entry(int index) const;
    int lastIndex() const { return static_cast<int>(m_deltas.size()); }
    int position() const { return m_pos; }
    void setPosition(int pos);

    // Heap bytes the store holds: the last entry's text (usually shared with the editor, so
    // not an extra cost), a separate copy for the entry read last when that is another one,
    // and the recorded changes.
    std::size_t memoryBytes() const;

private:
    // The change from entry i-1 to entry i: at pos, removedLength characters of entry i-1
    // (chars' first removedLength characters) became the rest of chars.
    struct Delta {
        qsizetype pos = 0;
        qsizetype removedLength = 0;
        QString chars;

        QStringView removed() const { return QStringView(chars).first(removedLength); }
        QStringView inserted() const { return QStringView(chars).sliced(removedLength); }
    };

    static Delta diff(const QString& before, const QString& after);
    void moveCursorTo(int index) const;

    // m_deltas[k] leads from entry k to entry k+1.
    std::deque<Delta> m_deltas;
    QString m_last;
    int m_pos = 0;

    // The entry read last and its text; undo and redo step from here.
    mutable int m_cursorIndex = 0;
    mutable QString m_cursorText;
};

} // namespace pagewick
