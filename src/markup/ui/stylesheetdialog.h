#pragma once
// The "Cascading Style Sheets (standard styles)" dialog: one style rule in its own <style>
// element, written at the caret, which the command has put in front of "</head>".

#include "markup/stylemarkup.h"
#include "markup/ui/markupdialog.h"
#include "platform/services.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pagewick {

class StyleSheetDialog : public MarkupDialog {
    Q_OBJECT
public:
    StyleSheetDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    StyleFields fields() const;

private:
    void buildControls();
    void updateSizeKind();
    void updateBackground();
    std::optional<QString> markup() override;

    const Services& m_services;

    QLineEdit* m_selectorEdit = nullptr;
    QRadioButton* m_defaultSizeOption = nullptr;
    QRadioButton* m_customSizeOption = nullptr;
    QComboBox* m_namedSizeList = nullptr;
    QLineEdit* m_customSizeEdit = nullptr;
    QComboBox* m_sizeUnitList = nullptr;
    QComboBox* m_weightList = nullptr;
    QComboBox* m_styleList = nullptr;
    QComboBox* m_decorationList = nullptr;
    QComboBox* m_fontFamilyList = nullptr;
    QComboBox* m_textColourList = nullptr;
    QRadioButton* m_colourBackgroundOption = nullptr;
    QRadioButton* m_imageBackgroundOption = nullptr;
    QRadioButton* m_transparentBackgroundOption = nullptr;
    QComboBox* m_backgroundColourList = nullptr;
    QLineEdit* m_backgroundImageEdit = nullptr;
    QPushButton* m_backgroundImageButton = nullptr;
};

} // namespace pagewick
