#pragma once
// What every tag dialog is made of: a fixed-size, centred window, controls named for their
// role (the name is also the objectName tests find them by), the colour lists, and the
// red/blue captions of an option pair.

#include "markup/filepicker.h"
#include "platform/qt/namedwidget.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pagewick {

// A modal dialog without minimise or maximise buttons, held at the natural size of its
// layout (so nothing is clipped at any font size or scale) and centred on its screen when it
// is first shown.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    FixedDialog(const QString& objectName, const QString& title, QWidget* parent);

protected:
    // Call once the root layout is set: the dialog keeps the size the layout asks for.
    void holdNaturalSize();
    void showEvent(QShowEvent* event) override;

private:
    bool m_centred = false;
};

// The "Ready" and "Cancel" buttons of a tag dialog, side by side at the right of their row.
// Cancel closes the dialog, as Esc does. Ready answers Enter only when readyIsDefault; when
// it is not, no button does, so Enter can type a line break into a multi-line box.
struct ReadyCancelRow {
    QPushButton* ready;
    QPushButton* cancel;
    QHBoxLayout* layout;
};
ReadyCancelRow makeReadyCancelRow(QDialog* dialog, bool readyIsDefault = true);

// A label named name showing text, whose access key goes to buddy.
QLabel* makeBuddyLabel(const char* name, const QString& text, QWidget* buddy);

// The blue, RGB(0,0,255), of a dialog's explanatory notes.
void paintBlueText(QLabel* label);

// A drop-down list of the sixteen colour names, without typing, with chosen selected.
QComboBox* makeColourList(const char* name, const QString& chosen);

// A drop-down list of fixed words, without typing, with chosen selected.
QComboBox* makeWordList(const char* name, const QStringList& words, const QString& chosen);

// Of an option pair the chosen option's caption is drawn red, RGB(255,0,0), the other blue,
// RGB(0,0,255). Call for every option of the pair after each choice.
void paintOptionCaption(QAbstractButton* option);

// The on/off switch of an attribute group: checked means the group is left out and reads
// "Disabled" in red, RGB(255,0,0); unchecked means it is written and reads "Enabled" in
// green, RGB(0,255,0).
void paintGroupSwitch(QCheckBox* box);

// A small "..." button for a file picker that never takes Enter from the default button.
QPushButton* makePickerButton(const char* name, const QString& toolTip);

// The button runs the picker and puts an accepted path into edit; cancelling or a refused
// ending leaves the box as it was.
void connectPicker(QPushButton* button, const Services& services, const FilePickerKind& kind,
                   QLineEdit* edit);

// A frame holding one control, which fills its width.
QGroupBox* makeFrame(const char* frameName, const QString& title, QWidget* content);

// A frame holding a path box and, beside it, the "..." button of its picker.
QGroupBox* makePathFrame(const char* frameName, const QString& title, QLineEdit* edit,
                         QPushButton* button);

// A frame of labelled inputs, one row each, and under them, when given, a row of its own (a
// group's switch). An input given with an empty label spans the row. Each label is named for
// its input: "widthEdit" gets "widthLabel".
QGroupBox* makeFormFrame(const char* frameName, const QString& title,
                         const QList<QPair<QString, QWidget*>>& rows, QWidget* lastRow = nullptr);

// The switch of an optional attribute group (see paintGroupSwitch), disabling its inputs while
// checked. Starts in the state on asks for and follows every later click.
QCheckBox* makeGroupSwitch(const char* name, bool on, const QList<QWidget*>& inputs);

// A control that the dialog shows and hides keeps its place, so the dialog never changes size
// and nothing else moves.
void keepPlaceWhenHidden(QWidget* widget);
// The text of a multi-line box as the markup takes it: every line break typed into the box
// becomes CR LF, as the builders write theirs, and every other character stays as typed
// (a no-break space included, which toPlainText() would turn into a plain space).
QString multiLineText(const QPlainTextEdit* box);

} // namespace pagewick
