/*
 * Inserts a rollover button in two places: the button at the caret and its preloading script just
 * before the closing head tag. As a FixedDialog rather than a MarkupDialog, it does its own
 * inserting in ready(). The two pickers fill the address fields and remember short picture names
 * for the script, and the MouseOut picker also fills width and height. ready() finds the head tag
 * in the text as it stood before any change, inserts the button, and works out where that tag now
 * lies. It then inserts the script there, marks the document changed once and closes.
 */
#include "markup/ui/rolloverdialog.h"

#include "editor/markuptarget.h"
#include "markup/filepicker.h"
#include "markup/headtag.h"
#include "markup/ui/dialogparts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {

const QColor kRolloverColour(165, 156, 5);

QLabel* boldLabel(const char* name, const QString& text)
{
    auto* label = named<QLabel>(name, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

RolloverDialog::RolloverDialog(const Services& services, MarkupTarget& target, QWidget* parent)
    : FixedDialog(QStringLiteral("rolloverDialog"), QStringLiteral("Rollover buttons"), parent),
      m_services(services), m_target(target)
{
    buildControls();
    holdNaturalSize();
}

void RolloverDialog::buildControls()
{
    m_overImageEdit = named<QLineEdit>("overImageEdit");
    m_overImageButton
        = makePickerButton("overImageButton", QStringLiteral("Choose the MouseOver picture"));
    m_outImageEdit = named<QLineEdit>("outImageEdit");
    m_outImageButton
        = makePickerButton("outImageButton", QStringLiteral("Choose the MouseOut picture"));
    QGroupBox* overFrame = makePathFrame("overImageFrame", QStringLiteral("MouseOver image"),
                                        m_overImageEdit, m_overImageButton);
    QGroupBox* outFrame = makePathFrame("outImageFrame", QStringLiteral("MouseOut image"),
                                       m_outImageEdit, m_outImageButton);

    auto* detailsFrame = named<QGroupBox>("detailsFrame", QStringLiteral("Button details"));
    // Each dialog starts with an image name built from the next value of the services' random
    // source.
    m_imageNameEdit
        = named<QLineEdit>("imageNameEdit", defaultImageName(m_services.random->next()));
    m_widthEdit = named<QLineEdit>("widthEdit");
    m_heightEdit = named<QLineEdit>("heightEdit");
    for (QLineEdit* box : {m_widthEdit, m_heightEdit})
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    m_altEdit = named<QLineEdit>("altEdit");
    auto* details = new QGridLayout(detailsFrame);
    details->addWidget(boldLabel("imageNameLabel", QStringLiteral("Image name")), 0, 0);
    // Name and alt span columns 1 to 4, and only column 4 stretches, so those rows widen while
    // width and height stay narrow.
    details->addWidget(m_imageNameEdit, 0, 1, 1, 4);
    details->addWidget(named<QLabel>("widthLabel", QStringLiteral("width")), 1, 0);
    details->addWidget(m_widthEdit, 1, 1);
    details->addWidget(named<QLabel>("heightLabel", QStringLiteral("height")), 1, 2);
    details->addWidget(m_heightEdit, 1, 3);
    details->setColumnStretch(4, 1);
    details->addWidget(boldLabel("altLabel", QStringLiteral("Alt")), 2, 0);
    details->addWidget(m_altEdit, 2, 1, 1, 4);

    const ReadyCancelRow buttons = makeReadyCancelRow(this);
    m_readyButton = buttons.ready;
    m_cancelButton = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addWidget(overFrame);
    root->addWidget(outFrame);
    root->addWidget(detailsFrame);
    root->addLayout(buttons.layout);

    connect(m_overImageButton, &QPushButton::clicked, this, &RolloverDialog::pickOverImage);
    connect(m_outImageButton, &QPushButton::clicked, this, &RolloverDialog::pickOutImage);
    connect(m_readyButton, &QPushButton::clicked, this, &RolloverDialog::ready);
}

void RolloverDialog::pickOverImage()
{
    const std::optional<QString> path = pickFile(m_services, picturePicker());
    // A cancelled pick leaves the address and the remembered name as they were.
    if (!path)
        return;
    m_overImageEdit->setText(fileAddress(*path));
    m_overName = shortPictureName(*path);
}

// The MouseOut picture is the one the button shows at first, so its size becomes the
// button's; a picture that cannot be measured is reported and leaves width and height as
// they were.
void RolloverDialog::pickOutImage()
{
    const std::optional<QString> path = pickFile(m_services, picturePicker());
    if (!path)
        return;
    m_outImageEdit->setText(fileAddress(*path));
    m_outName = shortPictureName(*path);
    // Only a measured picture overwrites width and height; typed values survive a failure.
    const std::optional<QSize> size = measurePicture(m_services, *path);
    if (!size)
        return;
    m_widthEdit->setText(QString::number(size->width()));
    m_heightEdit->setText(QString::number(size->height()));
}

RolloverFields RolloverDialog::fields() const
{
    RolloverFields f;
    f.overAddress = m_overImageEdit->text();
    f.outAddress = m_outImageEdit->text();
    f.imageName = m_imageNameEdit->text();
    f.width = m_widthEdit->text();
    f.height = m_heightEdit->text();
    f.altText = m_altEdit->text();
    f.overName = m_overName;
    f.outName = m_outName;
    return f;
}

void RolloverDialog::ready()
{
    const QString before = m_target.wholeText();
    const std::optional<qsizetype> head = findHeadClose(before);
    // Without a closing head tag nothing is inserted and the dialog stays open.
    if (!head)
        return;
    const RolloverFields f = fields();
    const QString button = buildRolloverButton(f);
    m_target.insertSnippet(button, kRolloverColour);
    // The button now ends at the caret; what the text lost besides it was the selection it
    // replaced. The closing head tag moved on when all that lay before it.
    const qsizetype start = m_target.caretPosition() - button.size();
    // Example: the text has 100 characters, and a 5-character selection at 20 is replaced by a
    // 30-character button. Afterwards the text has 125 characters and the caret is at 50, so start
    // is 20 and replaced is 100 + 30 − 125 = 5. With the head tag at 80, the text before it grew
    // by 25, to 105.
    const qsizetype replaced = before.size() + button.size() - m_target.wholeText().size();
    const qsizetype tag = offsetAfterReplace(*head, start, replaced, button.size());
    m_target.setCaretPosition(static_cast<int>(tag));
    // Both snippets share the rollover colour; markChanged follows the second insertion only, and
    // accept then closes the dialog.
    m_target.insertSnippet(buildRolloverScript(f), kRolloverColour);
    m_target.markChanged();
    accept();
}

} // namespace pagewick
