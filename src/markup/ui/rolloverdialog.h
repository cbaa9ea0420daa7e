#pragma once
// The "Rollover buttons" dialog: the button goes in at the caret and the script that
// preloads its two pictures in front of "</head>", as one change of the document.

#include "markup/rollovermarkup.h"
#include "markup/ui/dialogparts.h"
#include "platform/services.h"

class QLineEdit;
class QPushButton;

namespace pagewick {

class MarkupTarget;

class RolloverDialog : public FixedDialog {
    Q_OBJECT
public:
    RolloverDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    RolloverFields fields() const;

private:
    void buildControls();
    void pickOverImage();
    void pickOutImage();
    void ready();

    const Services& m_services;
    MarkupTarget& m_target;
    // Set only by the pickers: typing an address does not rename the script's pictures.
    QString m_overName;
    QString m_outName;

    QLineEdit* m_overImageEdit = nullptr;
    QPushButton* m_overImageButton = nullptr;
    QLineEdit* m_outImageEdit = nullptr;
    QPushButton* m_outImageButton = nullptr;
    QLineEdit* m_imageNameEdit = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_altEdit = nullptr;
    QPushButton* m_readyButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace pagewick
