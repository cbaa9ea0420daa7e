#pragma once
// The "ActiveX" dialog: a class id and a control file become an <object> tag at the caret.

#include "markup/mediamarkup.h"
#include "markup/ui/markupdialog.h"

namespace pagewick {

class ActiveXDialog : public MarkupDialog {
    Q_OBJECT
public:
    ActiveXDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    ActiveXFields fields() const;

protected:
    std::optional<QString> markup() override;

private:
    QLineEdit* m_classIdEdit = nullptr;
    QLineEdit* m_controlFileEdit = nullptr;
};

} // namespace pagewick
