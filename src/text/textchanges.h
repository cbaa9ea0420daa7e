#pragma once
// The changes that turn one text into another, as the edit control reports them: each edit
// says where it happened, which characters went and which came. Kept as sorted,
// non-overlapping replacements in the coordinates of the text before, so a run of keystrokes
// in one place folds into one replacement, and a text of any length costs only its changes.

#include <QString>

#include <cstddef>
#include <vector>

namespace pagewick {

struct TextChange {
    qsizetype pos = 0; // in the text before
    QString removed;   // the characters of the text before at pos
    QString inserted;  // what stands in their place in the text after
};

class TextChanges {
public:
    // Replacements in the coordinates of the text before, sorted by pos, none overlapping or
    // meeting the next: a whole set of edits made at once, such as a re-indented page.
    static TextChanges fromSorted(std::vector<TextChange> changes);

    bool isEmpty() const { return m_changes.empty(); }
    // True when every replacement puts back what it removed (typing a letter and deleting it
    // again), so the text after is the text before. Costs the changes, not the text. Changes in
    // two places that happen to cancel out (a piece cut here and pasted back there) count as a
    // change.
    bool changesNothing() const;
    // Sorted by pos, disjoint.
    const std::vector<TextChange>& changes() const { return m_changes; }

    // Adds an edit of the text after these changes: at pos (in that text) the characters
    // removed, which must be that text's own, gave way to inserted.
    void record(qsizetype pos, const QString& removed, const QString& inserted);
    // These changes followed by later ones, which start from the text these lead to.
    void append(const TextChanges& later);
    // The changes that lead back from the text after to the text before.
    TextChanges inverted() const;
    // The same changes without the characters that stay the same: a replacement whose
    // removed and inserted texts share a beginning or an end only changes the middle.
    TextChanges trimmed() const;

    void applyTo(QString& text) const;
    // Heap bytes held, the texts counted in full even where they are shared.
    std::size_t memoryBytes() const;

private:
    std::vector<TextChange> m_changes;
};

} // namespace pagewick
