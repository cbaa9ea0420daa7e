#pragma once
// The shape of a dialog that writes one piece of markup at the caret: "Ready" (the default
// button, Enter, unless a multi-line box needs Enter for its line breaks) builds the markup from
// the fields as they stand, inserts it in the dialog's own colour, records the change once and
// closes; "Cancel" (Esc) closes with no change. A dialog whose fields may be unusable says why
// and stays open, with nothing written.

#include "markup/filepicker.h"
#include "markup/ui/dialogparts.h"

#include <QColor>
#include <optional>

namespace pagewick {

class MarkupTarget;

class MarkupDialog : public FixedDialog {
    Q_OBJECT
public:
    MarkupDialog(const QString& objectName, const QString& title, MarkupTarget& target,
                 const QColor& colour, QWidget* parent);

protected:
    // The markup the fields ask for right now, or nothing once the user has been told why the
    // fields cannot make any (the dialog then stays open).
    virtual std::optional<QString> markup() = 0;
    // The "Ready" and "Cancel" buttons, for the bottom of the root layout (see
    // makeReadyCancelRow for readyIsDefault).
    ReadyCancelRow readyCancelRow(bool readyIsDefault = true);

private:
    void ready();

    MarkupTarget& m_target;
    QColor m_colour;
};

} // namespace pagewick
