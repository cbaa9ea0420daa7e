#pragma once
// Go to line (Ctrl+G): asks for a line number, from 1 to the document's last line.

#include "markup/ui/dialogparts.h"

class QSpinBox;

namespace pagewick {

class GoToLineDialog : public FixedDialog {
    Q_OBJECT
public:
    GoToLineDialog(int currentLine, int lineCount, QWidget* parent = nullptr);

    int line() const;

    QSpinBox* lineSpin = nullptr;
    QPushButton* readyButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pagewick
