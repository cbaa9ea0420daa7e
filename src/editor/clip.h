#pragma once
// The clipboard bank dialog: browse the texts copied or cut during this run with "<<" and
// ">>", edit the one shown if need be, and paste it into the editor. Clear All empties the bank
// and the system clipboard.

#include "editor/exacttextedit.h"
#include "platform/services.h"
#include "workspace/clipboardbank.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace pagewick {

class clip : public QDialog {
    Q_OBJECT
public:
    // pasteIntoEditor replaces the editor's selection with the text given (no colour, no
    // snapshot: the caller decides).
    clip(ClipboardBank& bank, Clipboard& systemClipboard,
         std::function<void(const QString&)> pasteIntoEditor, QWidget* parent = nullptr);

    QPushButton* Command3 = nullptr; // Clear All
    QPushButton* Command4 = nullptr; // Paste
    QPushButton* Command1 = nullptr; // Previous clip
    QPushButton* Command2 = nullptr; // Next clip
    QPushButton* Command5 = nullptr; // Exit
    // Exact text, so pasting an entry gives back its own line ends and no-break spaces.
    ExactTextEdit* Text1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // What every opening shows: the count in the caption and "Default record" in the box.
    // The bank's position is left alone, so the arrows step from the newest copy.
    void ShowOpening();
    void ClearAll();
    void Paste();
    void PreviousClip();
    void NextClip();

    ClipboardBank& m_bank;
    Clipboard& m_clipboard;
    std::function<void(const QString&)> m_paste;
};

} // namespace pagewick
