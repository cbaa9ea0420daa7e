/*
 * Supplies the parts every tag dialog is built from: FixedDialog, the window base that
 * MarkupDialog extends, and free functions that create named controls and frames and wire them
 * together. Option and switch captions are painted through one palette helper, which adjusts each
 * colour to the current palette. A group switch and its inputs share state only through the
 * toggled connection made in makeGroupSwitch, and a picker button writes into its box through
 * connectPicker.
 */
#include "markup/ui/dialogparts.h"

#include "markup/colornames.h"
#include "platform/qt/showncolour.h"
#include "platform/qt/windowgeometry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pagewick {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// The colours were chosen for a light grey dialog; on a dark one they are made readable,
// keeping their hue.
QColor readableCaption(const QColor& colour, const QPalette& palette)
{
    return shownColour(colour, palette, QPalette::Window, QPalette::WindowText);
}

void paintCaption(QAbstractButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    const QColor shown = readableCaption(colour, palette);
    // Both roles are set, so the caption takes the colour whichever of the two the button's style
    // draws its text with.
    palette.setColor(QPalette::WindowText, shown);
    palette.setColor(QPalette::ButtonText, shown);
    button->setPalette(palette);
}

} // namespace

// Listing the hints explicitly leaves out the minimise and maximise buttons, and the fixed-size
// hint keeps the frame from offering a resize.
FixedDialog::FixedDialog(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
}

void FixedDialog::holdNaturalSize()
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show centres the dialog; a later show leaves it wherever the user moved it.
    if (m_centred)
        return;
    m_centred = true;
    centreOnScreen(this);
}

ReadyCancelRow makeReadyCancelRow(QDialog* dialog, bool readyIsDefault)
{
    auto* ready = named<QPushButton>("readyButton", QStringLiteral("Ready"));
    auto* cancel = named<QPushButton>("cancelButton", QStringLiteral("Cancel"));
    // A dialog shown without a default button makes its first auto-default button the
    // default; with Ready not default, neither button may take Enter.
    ready->setDefault(readyIsDefault);
    ready->setAutoDefault(readyIsDefault);
    cancel->setAutoDefault(readyIsDefault);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ready);
    row->addWidget(cancel);
    // The buttons have no parent until the caller adds row to a layout; the brace order matches
    // ReadyCancelRow's fields.
    return {ready, cancel, row};
}

QLabel* makeBuddyLabel(const char* name, const QString& text, QWidget* buddy)
{
    auto* label = named<QLabel>(name, text);
    label->setBuddy(buddy);
    return label;
}

void paintBlueText(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, readableCaption(kBlue, palette));
    label->setPalette(palette);
}

QComboBox* makeColourList(const char* name, const QString& chosen)
{
    return makeWordList(name, colorNames(), chosen);
}

QComboBox* makeWordList(const char* name, const QStringList& words, const QString& chosen)
{
    auto* combo = named<QComboBox>(name);
    combo->setEditable(false);
    combo->addItems(words);
    // A chosen word that is not in the list leaves the first item selected, because setCurrentText
    // only picks an existing item.
    combo->setCurrentText(chosen);
    return combo;
}

void paintOptionCaption(QAbstractButton* option)
{
    paintCaption(option, option->isChecked() ? kRed : kBlue);
}

void paintGroupSwitch(QCheckBox* box)
{
    const bool off = box->isChecked();
    box->setText(off ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
    paintCaption(box, off ? kRed : kGreen);
}

QPushButton* makePickerButton(const char* name, const QString& toolTip)
{
    auto* button = named<QPushButton>(name, QStringLiteral("..."));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 4);
    return button;
}

void connectPicker(QPushButton* button, const Services& services, const FilePickerKind& kind,
                   QLineEdit* edit)
{
    // The lambda runs in edit's context, so the connection goes away with the box; when pickFile
    // returns nothing, the box is left untouched.
    QObject::connect(button, &QPushButton::clicked, edit, [services, kind, edit] {
        if (const std::optional<QString> path = pickFile(services, kind))
            edit->setText(*path);
    });
}

QGroupBox* makeFrame(const char* frameName, const QString& title, QWidget* content)
{
    auto* frame = named<QGroupBox>(frameName, title);
    (new QVBoxLayout(frame))->addWidget(content);
    return frame;
}

QGroupBox* makePathFrame(const char* frameName, const QString& title, QLineEdit* edit,
                         QPushButton* button)
{
    auto* frame = named<QGroupBox>(frameName, title);
    // The path box is at least forty 'x' widths wide and takes all the spare width of the row,
    // while the button takes none.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return frame;
}

QGroupBox* makeFormFrame(const char* frameName, const QString& title,
                         const QList<QPair<QString, QWidget*>>& rows, QWidget* lastRow)
{
    auto* frame = named<QGroupBox>(frameName, title);
    auto* form = new QFormLayout(frame);
    for (const auto& [caption, input] : rows) {
        // An empty caption means no label, so the input spans both form columns, as the align list
        // and the alt box do.
        if (caption.isEmpty()) {
            form->addRow(input);
            continue;
        }
        QString name = input->objectName();
        // Example: "widthEdit" loses its last four letters and gets "widthLabel", and "colourList"
        // gets "colourLabel"; any other name is kept whole, so "foo" gets "fooLabel".
        if (name.endsWith(QLatin1String("Edit")) || name.endsWith(QLatin1String("List")))
            name.chop(4);
        auto* label = new QLabel(caption);
        label->setObjectName(name + QStringLiteral("Label"));
        form->addRow(label, input);
    }
    if (lastRow)
        form->addRow(lastRow);
    return frame;
}

QCheckBox* makeGroupSwitch(const char* name, bool on, const QList<QWidget*>& inputs)
{
    auto* box = named<QCheckBox>(name);
    // Checked stands for off, so on is inverted. setChecked runs before the connection exists, so
    // follow() is called once by hand to paint the starting state.
    box->setChecked(!on);
    const auto follow = [box, inputs] {
        paintGroupSwitch(box);
        for (QWidget* input : inputs)
            input->setEnabled(!box->isChecked());
    };
    follow();
    QObject::connect(box, &QCheckBox::toggled, box, follow);
    return box;
}

void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QString multiLineText(const QPlainTextEdit* box)
{
    // Enter ends a block (U+2029), Shift+Enter a line (U+2028): both are a line break here.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

} // namespace pagewick
