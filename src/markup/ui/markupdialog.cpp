#include "markup/ui/markupdialog.h"

#include "editor/markuptarget.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pagewick {

MarkupDialog::MarkupDialog(const QString& objectName, const QString& title, MarkupTarget& target,
                           const QColor& colour, QWidget* parent)
    : FixedDialog(objectName, title, parent), m_target(target), m_colour(colour)
{
}

QLayout* MarkupDialog::readyCancelRow()
{
    const ReadyCancelRow row = makeReadyCancelRow(this);
    connect(row.ready, &QPushButton::clicked, this, &MarkupDialog::ready);
    return row.layout;
}

void MarkupDialog::ready()
{
    m_target.insertSnippet(markup(), m_colour);
    m_target.markChanged();
    accept();
}

} // namespace pagewick
