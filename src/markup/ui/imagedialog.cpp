/*
 * Builds the <img> dialog from a default ImageFields: a path box with its picker, a two-by-two
 * grid of the scale, text distance, align and border groups, and an alt-text box. The picker
 * button goes through pickPicture, which keeps a chosen path only once measurePicture gives its
 * size, and writes the width and height along with it. settings() reads every control back into an
 * ImageFields, turning each checked switch into a group that is off. markup() passes that to
 * buildImageTag, and MarkupDialog inserts the result on Ready.
 */
#include "markup/ui/imagedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {
const QColor kImageColour(255, 0, 0);
} // namespace

ImageDialog::ImageDialog(const Services& services, MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("imageDialog"), QStringLiteral("<img> tag manager"), target,
                   kImageColour, parent),
      m_services(services)
{
    const ImageFields defaults;

    m_sourceEdit = named<QLineEdit>("sourceEdit", defaults.source);
    QPushButton* pictureButton
        = makePickerButton("pictureButton", QStringLiteral("Choose the picture"));
    // Unlike the AVI dialog's pickers, this button does not write the path into the box itself:
    // pickPicture measures the picture first.
    connect(pictureButton, &QPushButton::clicked, this, &ImageDialog::pickPicture);

    m_widthEdit = named<QLineEdit>("widthEdit", defaults.width);
    m_heightEdit = named<QLineEdit>("heightEdit", defaults.height);
    QGroupBox* scaleFrame = makeFormFrame(
        "scaleFrame", QStringLiteral("Scale"),
        {{QStringLiteral("Width"), m_widthEdit}, {QStringLiteral("Height"), m_heightEdit}});

    // Scale has no switch, unlike the groups below, so its boxes stay enabled and are always read.
    m_vspaceEdit = named<QLineEdit>("vspaceEdit", defaults.vspace);
    m_hspaceEdit = named<QLineEdit>("hspaceEdit", defaults.hspace);
    m_distanceSwitch
        = makeGroupSwitch("distanceSwitch", defaults.distanceOn, {m_vspaceEdit, m_hspaceEdit});
    QGroupBox* distanceFrame = makeFormFrame(
        "distanceFrame", QStringLiteral("Text distance"),
        {{QStringLiteral("VSpace"), m_vspaceEdit}, {QStringLiteral("HSpace"), m_hspaceEdit}},
        m_distanceSwitch);

    m_alignList
        = makeWordList("alignList",
                       {QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom"),
                        QStringLiteral("Left"), QStringLiteral("Right")},
                       defaults.align);
    // An empty caption makes the list span the align frame's row, with the switch under it.
    m_alignSwitch = makeGroupSwitch("alignSwitch", defaults.alignOn, {m_alignList});
    QGroupBox* alignFrame = makeFormFrame("alignFrame", QStringLiteral("Align"),
                                          {{QString(), m_alignList}}, m_alignSwitch);

    m_borderEdit = named<QLineEdit>("borderEdit", defaults.border);
    m_borderSwitch = makeGroupSwitch("borderSwitch", defaults.borderOn, {m_borderEdit});
    QGroupBox* borderFrame
        = makeFormFrame("borderFrame", QStringLiteral("Border"),
                        {{QStringLiteral("Border"), m_borderEdit}}, m_borderSwitch);

    m_altEdit = named<QLineEdit>("altEdit", defaults.altText);
    QGroupBox* altFrame
        = makeFormFrame("altFrame", QStringLiteral("Alt text"), {{QString(), m_altEdit}});

    auto* groups = new QGridLayout;
    groups->addWidget(scaleFrame, 0, 0);
    groups->addWidget(distanceFrame, 0, 1);
    groups->addWidget(alignFrame, 1, 0);
    groups->addWidget(borderFrame, 1, 1);

    auto* root = new QVBoxLayout(this);
    root->addWidget(makePathFrame("pictureFrame", QStringLiteral("Select your picture"),
                                  m_sourceEdit, pictureButton));
    root->addLayout(groups);
    root->addWidget(altFrame);
    root->addLayout(readyCancelRow().layout);
    holdNaturalSize();
}

ImageFields ImageDialog::settings() const
{
    ImageFields s;
    s.source = m_sourceEdit->text();
    s.width = m_widthEdit->text();
    s.height = m_heightEdit->text();
    // A checked switch means the group is off, so unchecked gives distanceOn true; the same holds
    // for align and border.
    s.distanceOn = !m_distanceSwitch->isChecked();
    s.vspace = m_vspaceEdit->text();
    s.hspace = m_hspaceEdit->text();
    s.alignOn = !m_alignSwitch->isChecked();
    s.align = m_alignList->currentText();
    s.borderOn = !m_borderSwitch->isChecked();
    s.border = m_borderEdit->text();
    s.altText = m_altEdit->text();
    return s;
}

std::optional<QString> ImageDialog::markup()
{
    return buildImageTag(settings());
}

void ImageDialog::pickPicture()
{
    // A cancelled picker gives no path and changes nothing.
    if (const std::optional<QString> path = pickFile(m_services, picturePicker()))
        fillFromPicture(*path);
}

void ImageDialog::fillFromPicture(const QString& path)
{
    const std::optional<QSize> size = measurePicture(m_services, path);
    // Nothing is filled unless the picture could be measured, so the boxes never mix a new path
    // with an old size.
    if (!size)
        return;
    // Example: a picture measured as 640 by 480 puts "640" and "480" into the boxes, replacing
    // whatever was typed there.
    m_widthEdit->setText(QString::number(size->width()));
    m_heightEdit->setText(QString::number(size->height()));
    m_sourceEdit->setText(path);
}

} // namespace pagewick
