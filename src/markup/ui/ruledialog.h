#pragma once
// "Horizontal rule": the rule's thickness and colour, inserted as <hr …> in the tag colour.

#include "markup/ui/markupdialog.h"

class QComboBox;
class QLineEdit;

namespace pagewick {

class RuleDialog : public MarkupDialog {
    Q_OBJECT
public:
    explicit RuleDialog(MarkupTarget& target, QWidget* parent = nullptr);

private:
    std::optional<QString> markup() override;

    QLineEdit* m_widthEdit = nullptr;
    QComboBox* m_colourList = nullptr;
};

} // namespace pagewick
