#pragma once
// The shape of a dialog that writes one piece of markup at the caret: "Ready" (the default
// button, Enter) builds the markup from the fields as they stand, inserts it in the dialog's
// own colour, records the change once and closes; "Cancel" (Esc) closes with no change.

#include "markup/filepicker.h"
#include "markup/ui/dialogparts.h"

#include <QColor>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace pagewick {

class MarkupTarget;

class MarkupDialog : public FixedDialog {
    Q_OBJECT
public:
    MarkupDialog(const QString& objectName, const QString& title, MarkupTarget& target,
                 const QColor& colour, QWidget* parent);

protected:
    // The markup the fields ask for right now.
    virtual QString markup() const = 0;
    // The "Ready" and "Cancel" buttons, for the bottom of the root layout.
    QLayout* makeReadyCancelRow();

private:
    void ready();

    MarkupTarget& m_target;
    QColor m_colour;
};

// A frame holding a path box and, beside it, the "..." button of its picker. The button never
// takes Enter away from "Ready".
QGroupBox* makePathFrame(const char* frameName, const QString& title, QLineEdit* edit,
                         QPushButton* button);
QPushButton* makePickerButton(const char* name, const QString& toolTip);

// The button runs the picker and puts an accepted path into edit; cancelling or a refused
// ending leaves the box as it was.
void connectPicker(QPushButton* button, const Services& services, const FilePickerKind& kind,
                   QLineEdit* edit);

// A frame of labelled inputs, one row each, and under them, when given, a row of its own (a
// group's switch). An input given with an empty label spans the row. Each label is named for
// its input: "widthEdit" gets "widthLabel".
QGroupBox* makeFormFrame(const char* frameName, const QString& title,
                         const QList<QPair<QString, QWidget*>>& rows, QWidget* lastRow = nullptr);

// The switch of an optional attribute group: checked means the group is left out, its caption
// reads "Disabled" in red and its inputs are disabled; unchecked, "Enabled" in green and the
// inputs enabled. Starts in the state on asks for and follows every later click.
QCheckBox* makeGroupSwitch(const char* name, bool on, const QList<QWidget*>& inputs);

} // namespace pagewick
