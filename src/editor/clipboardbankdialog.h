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

class ClipboardBankDialog : public QDialog {
    Q_OBJECT
public:
    // pasteIntoEditor replaces the editor's selection with the text given (no colour, no
    // snapshot: the caller decides).
    ClipboardBankDialog(ClipboardBank& bank, Clipboard& systemClipboard,
                        std::function<void(const QString&)> pasteIntoEditor,
                        QWidget* parent = nullptr);

    QPushButton* clearAllButton = nullptr;
    QPushButton* pasteButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* exitButton = nullptr;
    // Exact text, so pasting an entry gives back its own line ends and no-break spaces.
    ExactTextEdit* clipBox = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // What every opening shows: the count in the caption and "Default record" in the box.
    // The bank's position is left alone, so the arrows step from the newest copy.
    void showOpening();
    void clearAll();
    void paste();
    void previousClip();
    void nextClip();

    ClipboardBank& m_bank;
    Clipboard& m_clipboard;
    std::function<void(const QString&)> m_paste;
};

} // namespace pagewick
