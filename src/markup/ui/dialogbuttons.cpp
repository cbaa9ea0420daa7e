/*
 * Makes the "..." picker button and a Ready/Cancel row whose struct lists the layout first, and
 * lets a hidden widget keep its space in its layout.
 */
#include "markup/ui/dialogbuttons.h"

#include "markup/ui/dialogparts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace pagewick {

QPushButton* makePickerButton(const char* name, const QString& tooltip)
{
    auto* button = named<QPushButton>(name, QStringLiteral("..."));
    button->setToolTip(tooltip);
    button->setAutoDefault(false);
    // Capped at four widths of its own "..." caption, so the button stays narrow beside a
    // stretching path box.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 4);
    return button;
}

ReadyCancelRow makeReadyCancelRow(QDialog* dialog)
{
    ReadyCancelRow row{new QHBoxLayout, named<QPushButton>("readyButton", QStringLiteral("Ready")),
                       named<QPushButton>("cancelButton", QStringLiteral("Cancel"))};
    // Ready is the default button, and Cancel is kept from becoming the default when focused, so
    // focus on Cancel does not move Enter to it.
    row.ready->setDefault(true);
    row.cancel->setAutoDefault(false);
    row.layout->addStretch(1);
    row.layout->addWidget(row.ready);
    row.layout->addWidget(row.cancel);
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace pagewick
