#pragma once
// "Horizontal rule": the rule's thickness and colour, inserted as <hr …> in the tag colour.

#include "markup/ui/markupdialog.h"

class QComboBox;
class QLineEdit;

namespace pagewick {

struct Services;

class RuleDialog : public MarkupDialog {
    Q_OBJECT
public:
    RuleDialog(Services& services, MarkupTarget& target, QWidget* parent = nullptr);

private:
    QString markup() const override;

    QLineEdit* m_widthEdit = nullptr;
    QComboBox* m_colourList = nullptr;
};

} // namespace pagewick
