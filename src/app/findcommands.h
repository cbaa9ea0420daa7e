#pragma once
// The Edit menu's commands that find a place in the document: Find, Find next and Replace,
// through the find bar under the edit control (made at the first of them), and Go to line.

class QWidget;

namespace pagewick {

class EditorWindow;
class FindBar;
class MarkupTarget;

class FindCommands {
public:
    // dialogParent is the parent of the Go to line dialog.
    FindCommands(EditorWindow& editor, MarkupTarget& target, QWidget& dialogParent);

    void find();
    // The next match of what the find bar holds; with nothing to look for, the bar opens.
    void findNext();
    void replace();
    void goToLine();

    FindBar* findBar() const { return m_findBar; }
    // See FindBar::setEditingKeysInBoxes(); kept for a bar not made yet.
    void setEditingKeysInBoxes(bool on);

private:
    FindBar& ensureFindBar();

    EditorWindow& m_editor;
    MarkupTarget& m_target;
    QWidget& m_dialogParent;
    FindBar* m_findBar = nullptr; // made at the first Find or Replace
    bool m_editingKeysInBoxes = false;
};

} // namespace pagewick
