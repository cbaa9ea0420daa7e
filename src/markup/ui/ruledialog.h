#pragma once
// "Horizontal rule": the rule's thickness and colour, inserted as <hr …> in the tag colour.

#include "markup/ui/dialogparts.h"

class QComboBox;
class QLineEdit;

namespace pagewick {

class MarkupTarget;
struct Services;

class RuleDialog : public FixedDialog {
    Q_OBJECT
public:
    RuleDialog(Services& services, MarkupTarget& target, QWidget* parent = nullptr);

private:
    void ready();

    MarkupTarget& m_target;
    QLineEdit* m_widthEdit = nullptr;
    QComboBox* m_colourList = nullptr;
};

} // namespace pagewick
