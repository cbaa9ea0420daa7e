#pragma once
// The "<img> tag manager": a picked picture is measured to fill in its width and height, and
// three optional attribute groups (text distance, align, border) are switched on and off.

#include "markup/imagetag.h"
#include "markup/ui/markupdialog.h"

class QComboBox;

namespace pagewick {

class ImageDialog : public MarkupDialog {
    Q_OBJECT
public:
    ImageDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    ImageFields settings() const;

protected:
    std::optional<QString> markup() override;

private:
    void pickPicture();
    // Fills width, height and then the source box from the picture at path. A picture that
    // cannot be measured is reported and changes nothing.
    void fillFromPicture(const QString& path);

    Services m_services;
    QLineEdit* m_sourceEdit = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QCheckBox* m_distanceSwitch = nullptr;
    QLineEdit* m_vspaceEdit = nullptr;
    QLineEdit* m_hspaceEdit = nullptr;
    QCheckBox* m_alignSwitch = nullptr;
    QComboBox* m_alignList = nullptr;
    QCheckBox* m_borderSwitch = nullptr;
    QLineEdit* m_borderEdit = nullptr;
    QLineEdit* m_altEdit = nullptr;
};

} // namespace pagewick
