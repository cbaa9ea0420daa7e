#pragma once
// The Edit menu's Clipboard: Copy, Cut and Paste through the system clipboard, and the
// clipboard bank, which keeps every text copied or cut in this run.

#include "platform/services.h"
#include "workspace/clipboardbank.h"

class QWidget;

namespace pagewick {

class EditorWindow;
class MarkupTarget;

class ClipboardCommands {
public:
    // dialogParent is the parent of the clipboard bank's dialog.
    ClipboardCommands(Services services, EditorWindow& editor, MarkupTarget& target,
                      QWidget& dialogParent);

    void copy();
    void cut();
    void paste();
    void openBank();

    const ClipboardBank& bank() const { return m_bank; }

private:
    Services m_services;
    EditorWindow& m_editor;
    MarkupTarget& m_target;
    QWidget& m_dialogParent;
    ClipboardBank m_bank;
};

} // namespace pagewick
