#include "markup/ui/markupdialog.h"

#include "editor/markuptarget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pagewick {

MarkupDialog::MarkupDialog(const QString& objectName, const QString& title, MarkupTarget& target,
                           const QColor& colour, QWidget* parent)
    : FixedDialog(objectName, title, parent), m_target(target), m_colour(colour)
{
}

QLayout* MarkupDialog::makeReadyCancelRow()
{
    auto* readyButton = named<QPushButton>("readyButton", QStringLiteral("Ready"));
    readyButton->setDefault(true);
    auto* cancelButton = named<QPushButton>("cancelButton", QStringLiteral("Cancel"));
    connect(readyButton, &QPushButton::clicked, this, &MarkupDialog::ready);
    connect(cancelButton, &QPushButton::clicked, this, &MarkupDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(readyButton);
    row->addWidget(cancelButton);
    return row;
}

void MarkupDialog::ready()
{
    m_target.insertSnippet(markup(), m_colour);
    m_target.markChanged();
    accept();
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

} // namespace pagewick
