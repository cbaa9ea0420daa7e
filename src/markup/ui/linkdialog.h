#pragma once
// "Links": the link's text, anchor name, address and target, inserted as <a …>…</a>. The
// target comes from a list of the usual ones ("Defaults") or from a box ("Custom").

#include "markup/ui/markupdialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace pagewick {

class LinkDialog : public MarkupDialog {
    Q_OBJECT
public:
    explicit LinkDialog(MarkupTarget& target, QWidget* parent = nullptr);

private:
    void showTargetChoice();
    std::optional<QString> markup() override;

    QLineEdit* m_linkTextEdit = nullptr;
    QLineEdit* m_anchorNameEdit = nullptr;
    QComboBox* m_urlTypeList = nullptr;
    QLineEdit* m_addressEdit = nullptr;
    QRadioButton* m_defaultsOption = nullptr;
    QRadioButton* m_customOption = nullptr;
    QStackedWidget* m_targetStack = nullptr;
    QComboBox* m_targetList = nullptr;
    QLineEdit* m_customTargetEdit = nullptr;
};

} // namespace pagewick
