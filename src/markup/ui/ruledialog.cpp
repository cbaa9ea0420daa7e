/*
 * Builds the rule dialog, a width field and a colour list that both start from a
 * default-constructed RuleFields. markup() passes their current texts to buildRule, and the dialog
 * is built with the tag colour.
 */
#include "markup/ui/ruledialog.h"

#include "editor/markuptarget.h"
#include "markup/basictags.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pagewick {

RuleDialog::RuleDialog(MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("ruleDialog"), QStringLiteral("Horizontal rule"), target,
                   kTagColor, parent)
{
    const RuleFields defaults;
    auto* frame = named<QGroupBox>("propertiesFrame", QStringLiteral("Properties"));
    m_widthEdit = named<QLineEdit>("widthEdit", defaults.size);
    m_colourList = makeColourList("colourList", defaults.colour);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(makeBuddyLabel("widthLabel", QStringLiteral("Width"), m_widthEdit), 0, 0);
    grid->addWidget(m_widthEdit, 0, 1);
    grid->addWidget(makeBuddyLabel("colourLabel", QStringLiteral("Color"), m_colourList), 1, 0);
    grid->addWidget(m_colourList, 1, 1);

    const ReadyCancelRow buttons = readyCancelRow();

    auto* root = new QVBoxLayout(this);
    root->addWidget(frame);
    root->addLayout(buttons.layout);
    holdNaturalSize();
    m_widthEdit->setFocus();
}

std::optional<QString> RuleDialog::markup()
{
    // The width text fills RuleFields' first member, size, and the colour fills its second, so the
    // order must follow the struct.
    return buildRule({m_widthEdit->text(), m_colourList->currentText()});
}

} // namespace pagewick
