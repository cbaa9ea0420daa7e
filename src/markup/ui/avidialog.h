#pragma once
// The "AVI" dialog: a movie, the picture shown in its place, an optional size and the number
// of loops become one image tag at the caret.

#include "markup/mediamarkup.h"
#include "markup/ui/markupdialog.h"

namespace pagewick {

class AviDialog : public MarkupDialog {
    Q_OBJECT
public:
    AviDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    AviFields fields() const;

protected:
    std::optional<QString> markup() override;

private:
    QLineEdit* m_movieEdit = nullptr;
    QLineEdit* m_pictureEdit = nullptr;
    QCheckBox* m_scaleSwitch = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_loopsEdit = nullptr;
};

} // namespace pagewick
