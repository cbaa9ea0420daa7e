/*
 * Lays out the ActiveX dialog on the MarkupDialog base: a class id field, an OCX file field with a
 * picker button, and the ready/cancel row. markup() reads both fields and passes them to
 * buildActiveXObject.
 */
#include "markup/ui/activexdialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {
const QColor kActiveXColour(255, 109, 29);
} // namespace

ActiveXDialog::ActiveXDialog(const Services& services, MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("activeXDialog"), QStringLiteral("ActiveX"), target,
                   kActiveXColour, parent)
{
    m_classIdEdit = named<QLineEdit>("classIdEdit");
    QGroupBox* classIdFrame
        = makeFormFrame("classIdFrame", QStringLiteral("CLASSID"), {{QString(), m_classIdEdit}});

    m_controlFileEdit = named<QLineEdit>("controlFileEdit");
    QPushButton* controlFileButton
        = makePickerButton("controlFileButton", QStringLiteral("Choose the OCX file"));
    // The same m_controlFileEdit goes to the picker here and to makePathFrame below, so it must be
    // created before both calls.
    connectPicker(controlFileButton, services, activeXPicker(), m_controlFileEdit);

    auto* root = new QVBoxLayout(this);
    root->addWidget(classIdFrame);
    root->addWidget(makePathFrame("controlFileFrame", QStringLiteral("OCX file"), m_controlFileEdit,
                                  controlFileButton));
    root->addLayout(readyCancelRow().layout);
    holdNaturalSize();
}

ActiveXFields ActiveXDialog::fields() const
{
    // The braced values follow ActiveXFields' member order: the class id first, then the control
    // file.
    return {m_classIdEdit->text(), m_controlFileEdit->text()};
}

std::optional<QString> ActiveXDialog::markup()
{
    return buildActiveXObject(fields());
}

} // namespace pagewick
