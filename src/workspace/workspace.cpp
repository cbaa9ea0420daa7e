#include "workspace.h"

#include "platform/services.h"
#include "workspace/newpage.h"

namespace pagewick {

Workspace::Workspace(DocumentView& view, MessageBox& messages, QObject* parent)
    : QObject(parent), m_view(view), m_messages(messages)
{
}

void Workspace::Start()
{
    ResetHistory();
    m_docs.assign(2, fisiere());
    m_docCount = 1;
    m_curDoc = 1;
    fisiere& first = m_docs[1];
    first.setContinut(NewPageTemplate());
    first.setUtil(true);
    first.setNumele(QStringLiteral("noname1.htm"));
    ShowSlot();
}

void Workspace::ResetHistory()
{
    SetHistoryButtons(false, false);
    m_history.reset(QString());
}

void Workspace::StoreEditorText()
{
    current().setContinut(m_view.wholeText());
}

void Workspace::ShowCurrentText(bool changed)
{
    fisiere& s = current();
    m_view.setWholeText(s.continut());
    m_view.setFileLabel(s.numele());
    // The change handling has just marked the slot changed and enabled the buttons; what is
    // set here is what remains.
    s.setSchimbat(changed);
    m_history.reset(s.continut());
    SetHistoryButtons(false, false);
}

void Workspace::ShowSlot()
{
    ShowCurrentText(false);
}

bool Workspace::CanAddDocument()
{
    if (m_docCount < kMaxSlots)
        return true;
    m_messages.show(QStringLiteral("The workspace has numbered %1 documents, the most it can hold.\r\n"
                                   "Close every document to start the numbering again.")
                        .arg(kMaxSlots),
                    QStringLiteral("Workspace full"), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

int Workspace::AppendSlot(const QString& name, const QString& text)
{
    ResetHistory();
    StoreEditorText();
    ++m_docCount;
    m_curDoc = m_docCount;
    m_docs.resize(m_docCount + 1);
    fisiere& s = m_docs[m_curDoc];
    s = fisiere();
    s.setContinut(text);
    s.setUtil(true);
    s.setNumele(name);
    return m_curDoc;
}

bool Workspace::AddDocument(const QString& name, const QString& text)
{
    if (!CanAddDocument())
        return false;
    AppendSlot(name, text);
    ShowSlot();
    return true;
}

bool Workspace::AddChangedDocument(const QString& name, const QString& text)
{
    if (!CanAddDocument())
        return false;
    AppendSlot(name, text);
    ShowCurrentText(true);
    return true;
}

void Workspace::New()
{
    AddDocument(QStringLiteral("noname%1.htm").arg(nextSlotNumber()), NewPageTemplate());
}

void Workspace::PreviousFile()
{
    ResetHistory();
    StoreEditorText();
    for (int k = m_curDoc - 1; k >= 1; --k) {
        if (m_docs[k].util()) {
            m_curDoc = k;
            break;
        }
    }
    ShowSlot();
}

void Workspace::NextFile()
{
    ResetHistory();
    StoreEditorText();
    int k = std::min(m_curDoc + 1, m_docCount);
    if (!m_docs[k].util()) {
        // Not the nearest slot above: the highest one in use.
        for (k = m_docCount; k >= 1 && !m_docs[k].util(); --k) {
        }
    }
    if (k >= 1)
        m_curDoc = k;
    ShowSlot();
}

void Workspace::CloseCurrent()
{
    ResetHistory();
    current().close();
    int k = m_curDoc + 1;
    if (k > m_docCount || k < 1)
        k = m_docCount;
    if (!m_docs[k].util()) {
        for (k = 1; k <= m_docCount && !m_docs[k].util(); ++k) {
        }
    }
    if (k <= m_docCount) {
        m_curDoc = k;
        ShowSlot();
        return;
    }
    m_messages.show(QStringLiteral("There are no more files in the workspace.\r\n"
                                   "A default file will be created."),
                    QStringLiteral("Close action"), MsgButtons::Ok, MsgIcon::Information);
    // Collapse: slot 1 is reused and the closed records above it are dropped at once.
    m_docCount = 1;
    m_curDoc = 1;
    m_docs.resize(2);
    fisiere& first = m_docs[1];
    first = fisiere();
    first.setContinut(NewPageTemplate());
    first.setUtil(true);
    first.setNumele(QStringLiteral("noname1.htm"));
    ShowSlot();
}

void Workspace::OnTextChanged()
{
    if (m_curDoc < 1)
        return; // text set before the workspace started
    current().setSchimbat(true);
    SetHistoryButtons(true, true);
}

void Workspace::MarkChanged()
{
    current().setSchimbat(true);
    SetHistoryButtons(true, true);
    m_history.append(m_view.wholeText());
}

void Workspace::Undo()
{
    const int pos = std::max(m_history.undoPos() - 1, 0);
    m_history.setUndoPos(pos);
    m_view.setWholeText(m_history.entry(pos));
    SetHistoryButtons(pos > 0, true);
}

void Workspace::Redo()
{
    const int wanted = m_history.undoPos() + 1;
    const bool pastEnd = wanted > m_history.undoCount();
    const int pos = pastEnd ? m_history.undoCount() : wanted;
    m_history.setUndoPos(pos);
    m_view.setWholeText(m_history.entry(pos));
    SetHistoryButtons(true, !pastEnd);
}

void Workspace::SetHistoryButtons(bool undo, bool redo)
{
    if (undo == m_undoEnabled && redo == m_redoEnabled)
        return;
    m_undoEnabled = undo;
    m_redoEnabled = redo;
    emit historyButtonsChanged(undo, redo);
}

} // namespace pagewick
