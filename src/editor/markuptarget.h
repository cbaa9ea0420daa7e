#pragma once
// What a markup command or dialog writes into: the document shown in the editor, and the
// workspace that records each change. Dialogs read the text and the caret here, put their
// markup in with insertSnippet() and then call markChanged() once.

#include <QColor>
#include <QString>

namespace pagewick {

class EditorWindow;
class Workspace;

// The colour of the main window's own inserts, the rule dialog and the tag reference list.
inline const QColor kTagColor(40, 40, 254);

class MarkupTarget {
public:
    MarkupTarget(EditorWindow& editor, Workspace& workspace);

    // The exact text of the document shown.
    QString wholeText() const;
    int caretPosition() const;
    // Puts the caret at a document offset with nothing selected.
    void setCaretPosition(int offset);

    // The text at the caret in colour, replacing any selection; the caret ends after it and
    // what is typed next is black. Marks nothing changed.
    void insertSnippet(const QString& text, const QColor& colour);
    // The text written as the selected text, with no colour of its own and no snapshot; the
    // editor's change handling marks the document changed.
    void writeSelection(const QString& text);
    // The document changed: its flag set, Undo and Redo enabled, a snapshot recorded.
    void markChanged();

private:
    EditorWindow& m_editor;
    Workspace& m_workspace;
};

} // namespace pagewick
