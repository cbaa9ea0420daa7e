#pragma once
// The main window's status bar: the caret's line and column, the length of the selection, the
// changed mark, the encoding and the line ends of the current document, and a mark shown while
// the journal of unsaved work cannot be written.

#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

namespace pagewick {

class EditorWindow;
class Workspace;

class DocumentStatusBar : public QObject {
    Q_OBJECT
public:
    // Fills bar and follows the edit control of editor and the current slot of workspace.
    DocumentStatusBar(QStatusBar* bar, EditorWindow& editor, Workspace& workspace, QObject* parent);

    // Shows what the status bar says about the current document now. Edits and caret moves
    // bring it up to date by themselves, once they are over; an open, a save or a recovery
    // that may change the encoding calls this.
    void update();

    // The mark of a journal that cannot be written, hidden until showJournalFailing().
    void addJournalMark();
    void showJournalFailing(const QString& message);
    void hideJournalFailing();

private:
    QStatusBar* m_bar;
    EditorWindow& m_editor;
    Workspace& m_workspace;
    QLabel* m_caretLabel = nullptr;
    QLabel* m_selectionLabel = nullptr;
    QLabel* m_changedLabel = nullptr;
    QLabel* m_encodingLabel = nullptr;
    QLabel* m_lineEndsLabel = nullptr;
    QLabel* m_journalLabel = nullptr;
    QTimer* m_update = nullptr;
};

} // namespace pagewick
