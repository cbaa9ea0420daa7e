/*
 * Builds the AVI dialog's form from a default AviFields, reads the boxes back into an AviFields
 * and passes it to buildAviImage; MarkupDialog inserts the result when Ready is clicked. Each
 * "..." button runs a file picker that writes the chosen path straight into its own box. The scale
 * group's switch is checked while the size is left out, so fields() inverts it into scaleOn.
 */
#include "markup/ui/avidialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {
const QColor kAviColour(0, 64, 128);
} // namespace

AviDialog::AviDialog(const Services& services, MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("aviDialog"), QStringLiteral("AVI"), target, kAviColour, parent)
{
    const AviFields defaults;

    m_movieEdit = named<QLineEdit>("movieEdit", defaults.movieFile);
    QPushButton* movieButton = makePickerButton("movieButton", QStringLiteral("Choose the movie"));
    connectPicker(movieButton, services, aviPicker(), m_movieEdit);

    m_pictureEdit = named<QLineEdit>("pictureEdit", defaults.defaultPicture);
    QPushButton* pictureButton
        = makePickerButton("pictureButton", QStringLiteral("Choose the default picture"));
    connectPicker(pictureButton, services, picturePicker(), m_pictureEdit);

    m_widthEdit = named<QLineEdit>("widthEdit", defaults.width);
    m_heightEdit = named<QLineEdit>("heightEdit", defaults.height);
    QGroupBox* scaleFrame = makeFormFrame(
        "scaleFrame", QStringLiteral("Scale"),
        {{QStringLiteral("Width"), m_widthEdit}, {QStringLiteral("Height"), m_heightEdit}});
    // The labels go grey with their boxes while the size is left out.
    const QList<QWidget*> sizeControls = scaleFrame->findChildren<QWidget*>();
    // sizeControls was gathered before the switch joined the frame, so the switch itself stays
    // enabled and can turn the size back on.
    m_scaleSwitch = makeGroupSwitch("scaleSwitch", defaults.scaleOn, sizeControls);
    // makeFormFrame gives the frame a QFormLayout, so the cast holds; the switch takes a row of
    // its own under Width and Height.
    static_cast<QFormLayout*>(scaleFrame->layout())->addRow(m_scaleSwitch);

    m_loopsEdit = named<QLineEdit>("loopsEdit", defaults.loops);
    auto* loopsFrame = named<QGroupBox>("loopsFrame", QStringLiteral("How many loops ?"));
    auto* loops = new QVBoxLayout(loopsFrame);
    loops->addWidget(m_loopsEdit);
    // The note sits under the box, and the stretch keeps both at the top when the scale frame
    // beside them is taller.
    loops->addWidget(named<QLabel>("loopsNote", QStringLiteral("-1 = infinite looping")));
    loops->addStretch(1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(scaleFrame, 1);
    lower->addWidget(loopsFrame, 1);

    auto* root = new QVBoxLayout(this);
    root->addWidget(
        makePathFrame("movieFrame", QStringLiteral("Select your movie"), m_movieEdit, movieButton));
    root->addWidget(makePathFrame("pictureFrame", QStringLiteral("Default picture"), m_pictureEdit,
                                  pictureButton));
    root->addLayout(lower);
    root->addLayout(readyCancelRow().layout);
    holdNaturalSize();
}

AviFields AviDialog::fields() const
{
    AviFields f;
    f.movieFile = m_movieEdit->text();
    f.defaultPicture = m_pictureEdit->text();
    // A checked switch means the group is off, so an unchecked switch gives scaleOn true.
    f.scaleOn = !m_scaleSwitch->isChecked();
    f.width = m_widthEdit->text();
    f.height = m_heightEdit->text();
    f.loops = m_loopsEdit->text();
    return f;
}

std::optional<QString> AviDialog::markup()
{
    return buildAviImage(fields());
}

} // namespace pagewick
