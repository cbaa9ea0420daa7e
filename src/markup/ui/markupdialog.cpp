/*
 * Base of the tag dialogs: it holds the target and the colour, connects Ready to ready(), and
 * inserts whatever the subclass's markup() returns.
 */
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

ReadyCancelRow MarkupDialog::readyCancelRow(bool readyIsDefault)
{
    const ReadyCancelRow row = makeReadyCancelRow(this, readyIsDefault);
    connect(row.ready, &QPushButton::clicked, this, &MarkupDialog::ready);
    return row;
}

void MarkupDialog::ready()
{
    const std::optional<QString> text = markup();
    // No markup means the user has already been told why, so the dialog stays open and the target
    // is untouched.
    if (!text)
        return;
    m_target.insertSnippet(*text, m_colour);
    m_target.markChanged();
    accept();
}

} // namespace pagewick
