#include "markup/ui/dialogparts.h"

#include "markup/colornames.h"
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
#include <QPushButton>
#include <QShowEvent>

namespace pagewick {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

void paintCaption(QAbstractButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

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
    if (m_centred)
        return;
    m_centred = true;
    centreOnScreen(this);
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

ReadyCancelRow makeReadyCancelRow(QDialog* dialog)
{
    ReadyCancelRow row{new QHBoxLayout, named<QPushButton>("readyButton", QStringLiteral("Ready")),
                       named<QPushButton>("cancelButton", QStringLiteral("Cancel"))};
    row.ready->setDefault(true);
    row.cancel->setAutoDefault(false);
    row.layout->addStretch(1);
    row.layout->addWidget(row.ready);
    row.layout->addWidget(row.cancel);
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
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
    QObject::connect(button, &QPushButton::clicked, edit, [services, kind, edit] {
        if (const std::optional<QString> path = pickFile(services, kind))
            edit->setText(*path);
    });
}

QGroupBox* makePathFrame(const char* frameName, const QString& title, QLineEdit* edit,
                         QPushButton* button)
{
    auto* frame = named<QGroupBox>(frameName, title);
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
        if (caption.isEmpty()) {
            form->addRow(input);
            continue;
        }
        QString name = input->objectName();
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

} // namespace pagewick
