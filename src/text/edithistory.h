#pragma once
// The edit history of the document shown: entries 0..lastIndex() of whole-text snapshots and
// the position() of the one last put into the editor or last recorded.
//
// The history keeps no text of its own. The editor's text is the entry at position() changed
// by what was edited since (the editor reports those changes), and each entry is kept as the
// changes that lead to it from the entry before. So a snapshot costs what changed since the
// last one, Undo and Redo hand the editor only what differs, and thousands of snapshots cost
// little more than the characters typed. Any entry still reads back as its whole text.

#include "text/textchanges.h"

#include <QString>

#include <cstddef>
#include <deque>

namespace pagewick {

class EditHistory {
public:
    // Counters are signed 16-bit in the model; past this many entries after entry 0 the
    // oldest entries give way.
    static constexpr int kMaxEntries = 32767;

    // Empties the history down to entry 0: the text shown now.
    void reset();
    // Appends a snapshot after the last entry, whatever position() is: the text shown now,
    // which is the entry at position() changed by sincePosition. The position moves onto it.
    void append(TextChanges sincePosition);
    // Moves the position to index (clamped to the entries) and returns what turns the text
    // shown now, the entry at position() changed by sincePosition, into that entry: only the
    // characters that differ.
    TextChanges moveTo(int index, const TextChanges& sincePosition);

    // The whole text of entry index, given the text shown now and what changed in it since
    // the entry at position(); an empty text outside 0..lastIndex().
    QString entry(int index, const QString& shown, const TextChanges& sincePosition) const;
    int lastIndex() const { return static_cast<int>(m_steps.size()); }
    int position() const { return m_pos; }

    // Heap bytes of the recorded changes.
    std::size_t memoryBytes() const;

private:
    // What leads from entry from to entry to along the recorded steps.
    TextChanges path(int from, int to) const;
    TextChanges changesTo(int index, const TextChanges& sincePosition) const;

    // m_steps[k] leads from entry k to entry k+1.
    std::deque<TextChanges> m_steps;
    int m_pos = 0;
};

} // namespace pagewick
