#pragma once
// The workspace of numbered document slots, the edit history of the document shown, and the
// rules that move between them. Slot 0 exists and is never used.

#include "workspace/documentview.h"
#include "workspace/edithistory.h"
#include "workspace/fisiere.h"

#include <QObject>
#include <vector>

namespace pagewick {

class MessageBox;

class Workspace : public QObject {
    Q_OBJECT
public:
    // docCount is signed 16-bit: no slot is numbered past this.
    static constexpr int kMaxSlots = 32767;

    Workspace(DocumentView& view, MessageBox& messages, QObject* parent = nullptr);

    // The initial workspace: slot 1, "noname1.htm", holding the new-page template, shown.
    void Start();

    int docCount() const { return m_docCount; }
    int curDoc() const { return m_curDoc; }
    fisiere& slot(int number) { return m_docs.at(number); }
    const fisiere& slot(int number) const { return m_docs.at(number); }
    fisiere& current() { return m_docs.at(m_curDoc); }
    const EditHistory& history() const { return m_history; }
    bool undoEnabled() const { return m_undoEnabled; }
    bool redoEnabled() const { return m_redoEnabled; }

    // Empties the history (the caller fills entry 0) and disables Undo and Redo.
    void ResetHistory();
    // The current slot's stored text := the editor's whole text.
    void StoreEditorText();
    // Shows the current slot: editor text, label, unchanged, history entry 0.
    void ShowSlot();
    // The file label shows the current slot's name.
    void ShowFileLabel() { m_view.setFileLabel(current().numele()); }

    // False (after telling the user) when one more slot would pass kMaxSlots.
    bool CanAddDocument();
    // Adds a document after the last slot and shows it. False when the workspace is full.
    bool AddDocument(const QString& name, const QString& text);
    // Adds a document that is shown marked changed, as the converter's new page is.
    bool AddChangedDocument(const QString& name, const QString& text);
    int nextSlotNumber() const { return m_docCount + 1; }

    void New();
    void PreviousFile();
    void NextFile();
    // Closes the current slot (any question about saving is the caller's) and shows the
    // next one, or collapses to a fresh "noname1.htm".
    void CloseCurrent();

    // The editor's notifications.
    void OnTextChanged();
    void MarkChanged();

    void Undo();
    void Redo();

signals:
    void historyButtonsChanged(bool undoEnabled, bool redoEnabled);

private:
    int AppendSlot(const QString& name, const QString& text);
    void ShowCurrentText(bool changed);
    void SetHistoryButtons(bool undo, bool redo);

    DocumentView& m_view;
    MessageBox& m_messages;
    std::vector<fisiere> m_docs;
    int m_docCount = 0;
    int m_curDoc = 0;
    EditHistory m_history;
    bool m_undoEnabled = false;
    bool m_redoEnabled = false;
};

} // namespace pagewick
