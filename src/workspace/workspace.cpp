/*
 * Keeps numbered document slots in m_slots, with index 0 never used, and tracks which slot the
 * editor shows through m_currentNumber. It ties the editor's change notifications to each slot's
 * changed flag and to the edit history. Switching documents follows a fixed order: reset the
 * history, store the editor's text into the slot being left, change m_currentNumber, then showSlot
 * puts the new slot's text into the editor. Closed slots stay in the vector, so numbers stay
 * stable until the last document closes and the list collapses back to slot 1. Flag and button
 * changes are signalled only when the value differs from the last one told.
 */
#include "workspace.h"

#include "platform/services.h"
#include "workspace/newpage.h"

namespace pagewick {

Workspace::Workspace(DocumentView& view, MessageBox& messages, QObject* parent)
    : QObject(parent), m_view(view), m_messages(messages)
{
}

void Workspace::start()
{
    resetHistory();
    // Any earlier slots are discarded; the vector ends up holding the unused slot 0 and slot 1.
    m_slots.assign(2, DocumentSlot());
    m_currentNumber = 1;
    DocumentSlot& first = m_slots[1];
    first.text = newPageTemplate();
    first.inUse = true;
    first.name = QStringLiteral("noname1.htm");
    showSlot();
}

void Workspace::resetHistory()
{
    setHistoryButtons(false, false);
    m_history.reset();
    // Taking the pending changes discards them, so the next round of changes is counted from the
    // text the editor now holds.
    m_view.takeChanges();
}

QString Workspace::historyEntry(int index) const
{
    // Entries are read back relative to the live editor text and the changes made since the
    // current entry.
    return m_history.entry(index, m_view.wholeText(), m_view.changes());
}

void Workspace::storeEditorText()
{
    current().text = m_view.wholeText();
}

void Workspace::showCurrentText(bool changed)
{
    DocumentSlot& s = current();
    m_view.setWholeText(s.text);
    m_view.setFileLabel(s.name);
    // The change handling has just marked the slot changed and enabled the buttons; what is
    // set here is what remains.
    setCurrentChanged(changed);
    // The history restarts only after the new text is in place, so entry 0 and the change round
    // both begin at the text shown.
    resetHistory();
    // Emitted even when the flag did not flip, because the document shown may now be a different
    // one.
    emit documentsChanged();
}

void Workspace::renameCurrent(const QString& name)
{
    current().name = name;
    showFileLabel();
    emit documentsChanged();
}

// A document shown keeps its changed flag: edits made before the user went to another
// document are still asked about at Close file and Exit.
void Workspace::showSlot()
{
    showCurrentText(current().changed);
}

bool Workspace::canAddDocument()
{
    // slotCount includes closed slots, so the limit is on numbers handed out, not on documents
    // open: once 32767 slots are numbered, adding fails even if most are closed.
    if (slotCount() < kMaxSlots)
        return true;
    m_messages.show(
        QStringLiteral("The workspace has numbered %1 documents, the most it can hold.\r\n"
                       "Close every document to start the numbering again.")
            .arg(kMaxSlots),
        QStringLiteral("Workspace full"), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

int Workspace::appendSlot(const QString& name, const QString& text)
{
    resetHistory();
    // Must run before m_currentNumber moves, or the editor's text would be stored into the new
    // slot instead of the one being left.
    storeEditorText();
    m_slots.emplace_back();
    // The new slot takes the highest number; with slots 0 to 3 the push makes the size 5, so
    // slotCount and the current number become 4.
    m_currentNumber = slotCount();
    // The reference is taken after emplace_back, which may reallocate the vector.
    DocumentSlot& s = m_slots[m_currentNumber];
    s.text = text;
    s.inUse = true;
    s.name = name;
    return m_currentNumber;
}

bool Workspace::addDocument(const QString& name, const QString& text)
{
    if (!canAddDocument())
        return false;
    appendSlot(name, text);
    showSlot();
    return true;
}

bool Workspace::addChangedDocument(const QString& name, const QString& text)
{
    if (!canAddDocument())
        return false;
    appendSlot(name, text);
    // The new document stays marked changed rather than being cleared as showSlot would.
    showCurrentText(true);
    return true;
}

void Workspace::newDocument()
{
    addDocument(QStringLiteral("noname%1.htm").arg(nextSlotNumber()), newPageTemplate());
}

bool Workspace::newHtml5Document()
{
    if (!addDocument(QStringLiteral("noname%1.htm").arg(nextSlotNumber()), html5PageTemplate()))
        return false;
    // Applies to the slot addDocument just made current.
    current().format = FileFormat::utf8();
    return true;
}

bool Workspace::dropUntouchedStartDocument()
{
    // With the current number at 1, slot 1 is the document shown and must stay.
    if (slotCount() < 2 || m_currentNumber < 2)
        return false;
    const DocumentSlot& first = m_slots[1];
    if (!first.inUse || first.changed || first.writtenThisRun
        || first.name != QLatin1String("noname1.htm") || first.text != newPageTemplate())
        return false;
    // Every later slot moves down one number, so decrementing keeps the current number on the same
    // document; for example, current 3 becomes 2.
    m_slots.erase(m_slots.begin() + 1);
    --m_currentNumber;
    emit documentsChanged();
    return true;
}

void Workspace::previousFile()
{
    resetHistory();
    storeEditorText();
    // Takes the nearest slot in use below; when none is found the current number is unchanged and
    // showSlot shows the same slot again.
    for (int k = m_currentNumber - 1; k >= 1; --k) {
        if (m_slots[k].inUse) {
            m_currentNumber = k;
            break;
        }
    }
    showSlot();
}

void Workspace::nextFile()
{
    resetHistory();
    storeEditorText();
    // The clamp keeps k inside the vector; at the last slot, k is the current slot itself.
    int k = std::min(m_currentNumber + 1, slotCount());
    if (!m_slots[k].inUse) {
        // Not the nearest slot above: the highest one in use.
        for (k = slotCount(); k >= 1 && !m_slots[k].inUse; --k) {
        }
    }
    // When no slot is in use, the loop ends at 0 and the current number is kept.
    if (k >= 1)
        m_currentNumber = k;
    showSlot();
}

void Workspace::showDocument(int number)
{
    resetHistory();
    storeEditorText();
    // An out-of-range or closed number leaves the current slot as it was, and showSlot shows it
    // again.
    if (number >= 1 && number <= slotCount() && m_slots[number].inUse)
        m_currentNumber = number;
    showSlot();
}

void Workspace::closeCurrent()
{
    resetHistory();
    current().close();
    const int count = slotCount();
    int k = m_currentNumber + 1;
    // Past the end, the search starts from the last slot; for example, with 3 slots and current 3,
    // k goes from 4 back to 3.
    if (k > count || k < 1)
        k = count;
    if (!m_slots[k].inUse) {
        // Falls back to the lowest-numbered slot in use; k ending at count + 1 means none is open.
        for (k = 1; k <= count && !m_slots[k].inUse; ++k) {
        }
    }
    if (k <= count) {
        m_currentNumber = k;
        showSlot();
        return;
    }
    m_messages.show(QStringLiteral("There are no more files in the workspace.\r\n"
                                   "A default file will be created."),
                    QStringLiteral("Close action"), MsgButtons::Ok, MsgIcon::Information);
    // Collapse: slot 1 is reused and the closed records above it are dropped at once.
    m_currentNumber = 1;
    m_slots.resize(2);
    DocumentSlot& first = m_slots[1];
    // Assigning a fresh record clears every field of slot 1, not only its text and name.
    first = DocumentSlot();
    first.text = newPageTemplate();
    first.inUse = true;
    first.name = QStringLiteral("noname1.htm");
    showSlot();
}

void Workspace::setSlotChanged(int number, bool changed)
{
    const bool was = slot(number).changed;
    slot(number).changed = changed;
    if (number == m_currentNumber)
        tellChangedFlag();
    // documentsChanged fires only when the flag actually flips, while the flag of the document
    // shown is always passed to tellChangedFlag.
    if (was != changed)
        emit documentsChanged();
}

void Workspace::setCurrentChanged(bool changed)
{
    setSlotChanged(m_currentNumber, changed);
}

void Workspace::tellChangedFlag()
{
    // m_toldChanged starts at -1, so the first call always emits.
    const int changed = current().changed ? 1 : 0;
    if (changed == m_toldChanged)
        return;
    m_toldChanged = changed;
    emit changedFlagShown(changed == 1);
}

void Workspace::onTextChanged()
{
    if (m_currentNumber < 1)
        return; // text set before the workspace started
    setCurrentChanged(true);
    setHistoryButtons(true, true);
}

void Workspace::markChanged()
{
    setCurrentChanged(true);
    setHistoryButtons(true, true);
    // The pending changes become a new history entry, and the next round starts from here.
    m_history.append(m_view.takeChanges());
}

void Workspace::onKeyReleased()
{
    // What changed since the current entry decides, never a comparison of whole texts: the
    // key release stays as cheap as the key.
    if (!m_view.changes().changesNothing()) {
        markChanged();
        return;
    }
    // The buttons light up at every key release, as they always have.
    setHistoryButtons(true, true);
}

void Workspace::onSharedTextAboutToChange()
{
    if (m_currentNumber >= 1)
        current().text = QString();
}

void Workspace::showHistoryEntry(int index)
{
    // The pending changes and the target index go to the history, and the changes it returns are
    // written into the editor.
    m_view.writeChanges(m_history.moveTo(index, m_view.takeChanges()));
    // Writing the entry is a change of the text even where no character differs.
    onTextChanged();
}

void Workspace::undo()
{
    // The position is clamped at entry 0, and Undo turns off on reaching it.
    const int pos = std::max(m_history.position() - 1, 0);
    showHistoryEntry(pos);
    setHistoryButtons(pos > 0, true);
}

void Workspace::redo()
{
    // Worked out before the move, since showHistoryEntry changes position().
    const bool pastEnd = m_history.position() + 1 > m_history.lastIndex();
    showHistoryEntry(m_history.position() + 1);
    setHistoryButtons(true, !pastEnd);
}

void Workspace::setHistoryButtons(bool undo, bool redo)
{
    // Emits only when either button's state differs from the last one told.
    if (undo == m_undoEnabled && redo == m_redoEnabled)
        return;
    m_undoEnabled = undo;
    m_redoEnabled = redo;
    emit historyButtonsChanged(undo, redo);
}

} // namespace pagewick
