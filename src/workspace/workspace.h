#pragma once
// The workspace of numbered document slots, the edit history of the document shown, and the
// rules that move between them. Slot 0 exists and is never used.

#include "workspace/documentview.h"
#include "text/edithistory.h"
#include "workspace/documentslot.h"

#include <QObject>
#include <vector>

namespace pagewick {

class MessageBox;

class Workspace : public QObject {
    Q_OBJECT
public:
    // Slot numbers are signed 16-bit: no slot is numbered past this.
    static constexpr int kMaxSlots = 32767;

    Workspace(DocumentView& view, MessageBox& messages, QObject* parent = nullptr);

    // The initial workspace: slot 1, "noname1.htm", holding the new-page template, shown.
    void start();

    // Slots numbered so far in this workspace, open or closed.
    int slotCount() const { return static_cast<int>(m_slots.size()) - 1; }
    int currentNumber() const { return m_currentNumber; }
    DocumentSlot& slot(int number) { return m_slots.at(number); }
    const DocumentSlot& slot(int number) const { return m_slots.at(number); }
    DocumentSlot& current() { return m_slots.at(m_currentNumber); }
    const EditHistory& history() const { return m_history; }
    // The whole text of history entry index, read back through the editor's text.
    QString historyEntry(int index) const;
    bool undoEnabled() const { return m_undoEnabled; }
    bool redoEnabled() const { return m_redoEnabled; }

    // Empties the history (the caller fills entry 0) and disables Undo and Redo.
    void resetHistory();
    // The current slot's stored text := the editor's whole text.
    void storeEditorText();
    // The current document's text as the editor holds it now (the slot's stored text lags
    // behind while the user types).
    QString liveText() const { return m_view.wholeText(); }
    // Shows the current slot: editor text, label, unchanged, history entry 0.
    void showSlot();
    // The file label shows the current slot's name.
    void showFileLabel() { m_view.setFileLabel(current().name); }
    // The current document takes name (after Save As wrote it there), and the label shows it.
    void renameCurrent(const QString& name);

    // False (after telling the user) when one more slot would pass kMaxSlots.
    bool canAddDocument();
    // Adds a document after the last slot and shows it. False when the workspace is full.
    bool addDocument(const QString& name, const QString& text);
    // Adds a document that is shown marked changed, as the converter's new page is.
    bool addChangedDocument(const QString& name, const QString& text);
    int nextSlotNumber() const { return slotCount() + 1; }

    void newDocument();
    // A new document holding html5PageTemplate(), kept as UTF-8. False when the workspace is
    // full.
    bool newHtml5Document();
    // Files named on the command line open after the start-up document; when slot 1 still
    // holds that document untouched, it makes way and they move down one number each, so
    // that the first of them is slot 1. Before the user has seen or edited anything only.
    // True when it went.
    bool dropUntouchedStartDocument();
    void previousFile();
    void nextFile();
    // Shows slot number, which must be in use, as Previous file and Next file show theirs:
    // the text shown is stored first, and the history restarts.
    void showDocument(int number);
    // Closes the current slot (any question about saving is the caller's) and shows the
    // next one, or collapses to a fresh "noname1.htm".
    void closeCurrent();

    // Marks slot number changed or not, and tells when that is the document shown.
    void setSlotChanged(int number, bool changed);

    // The editor's notifications.
    void onTextChanged();
    void markChanged();
    // A key released in the editor: markChanged(), unless the key left the text as the
    // history's current entry holds it (an arrow, Shift, the keys of Ctrl+Z). Such a key
    // records no snapshot and marks nothing changed, so Undo from the keyboard steps back
    // one real change per press and moving the caret never makes a document "modified".
    void onKeyReleased();
    // The editor is about to change the text it still shares with the current slot's stored
    // copy: the slot lets go of it, so the edit does not copy the whole document. The stored
    // text of the slot shown is never read without storing the editor's text first.
    void onSharedTextAboutToChange();

    void undo();
    void redo();

signals:
    void historyButtonsChanged(bool undoEnabled, bool redoEnabled);
    // The changed flag of the document shown, each time it or the document shown changes.
    void changedFlagShown(bool changed);
    // The documents open, their order, names or changed flags, or the one shown may have
    // changed. Not told while typing goes on in a document already marked changed.
    void documentsChanged();

private:
    int appendSlot(const QString& name, const QString& text);
    void showCurrentText(bool changed);
    void setHistoryButtons(bool undo, bool redo);
    void setCurrentChanged(bool changed);
    // Emits changedFlagShown() when the flag of the document shown differs from the last told.
    void tellChangedFlag();
    // Puts history entry index into the editor, as Undo and Redo write it.
    void showHistoryEntry(int index);

    DocumentView& m_view;
    MessageBox& m_messages;
    std::vector<DocumentSlot> m_slots = std::vector<DocumentSlot>(1); // slot 0, then 1, 2, ...
    int m_currentNumber = 0;
    EditHistory m_history;
    bool m_undoEnabled = false;
    bool m_redoEnabled = false;
    int m_toldChanged = -1; // the flag last told by changedFlagShown(), -1 before the first
};

} // namespace pagewick
