#include "markup/ui/ruledialog.h"

#include "editor/markuptarget.h"
#include "markup/basictags.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

RuleDialog::RuleDialog(Services&, MarkupTarget& target, QWidget* parent)
    : FixedDialog(QStringLiteral("ruleDialog"), QStringLiteral("Horizontal rule"), parent),
      m_target(target)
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

    const ReadyCancelRow buttons = makeReadyCancelRow(this, true);
    connect(buttons.ready, &QPushButton::clicked, this, &RuleDialog::ready);

    auto* root = new QVBoxLayout(this);
    root->addWidget(frame);
    root->addLayout(buttons.layout);
    holdNaturalSize();
    m_widthEdit->setFocus();
}

void RuleDialog::ready()
{
    m_target.insertSnippet(buildRule({m_widthEdit->text(), m_colourList->currentText()}),
                           kTagColor);
    m_target.markChanged();
    accept();
}

} // namespace pagewick
