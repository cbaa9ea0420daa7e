#pragma once
// Buttons the tag dialogs share: the "..." button of a file picker and the row of "Ready"
// (the default button, Enter) and "Cancel" (Esc closes the dialog as Cancel does).

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace pagewick {

// A small "..." button that never takes Enter from the dialog's default button.
QPushButton* makePickerButton(const char* name, const QString& tooltip);

struct ReadyCancelRow {
    QHBoxLayout* layout;
    QPushButton* ready;
    QPushButton* cancel;
};

// "Ready" and "Cancel" at the right; Cancel rejects the dialog, Ready is the caller's to
// connect.
ReadyCancelRow makeReadyCancelRow(QDialog* dialog);

// A control that the dialog shows and hides keeps its place, so the dialog never changes
// size and nothing else moves.
void keepPlaceWhenHidden(QWidget* widget);

} // namespace pagewick
