#include "markup/ui/markupdialog.h"

#include "editor/markuptarget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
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

void bindGroupSwitch(QCheckBox* box, const QList<QWidget*>& inputs)
{
    const auto follow = [box, inputs] {
        paintGroupSwitch(box);
        for (QWidget* input : inputs)
            input->setEnabled(!box->isChecked());
    };
    follow();
    QObject::connect(box, &QCheckBox::toggled, box, follow);
}

} // namespace pagewick
