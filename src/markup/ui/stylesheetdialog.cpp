/*
 * Collects the properties of one CSS rule (selector, font size, weight, style, decoration, family
 * and colours) and passes them as a StyleFields to buildStyleBlock. Two radio groups decide which
 * companion controls show. The size pair switches between the keyword list and a number with its
 * unit, and the background triple between the colour list, the image field with its picker, or
 * neither. updateSizeKind and updateBackground apply those choices once from the constructor and
 * again on every toggle. Hidden controls keep their place and their values, and fields() reads all
 * of them.
 */
#include "markup/ui/stylesheetdialog.h"

#include "markup/filepicker.h"
#include "markup/ui/dialogparts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {

const QColor kStyleColour(189, 91, 3);

} // namespace

StyleSheetDialog::StyleSheetDialog(const Services& services, MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("styleSheetDialog"),
                   QStringLiteral("Cascading Style Sheets (standard styles)"), target, kStyleColour,
                   parent),
      m_services(services)
{
    // The defaults were checked before the signals were connected, so the two updates must run
    // here to hide the unchosen controls; holdNaturalSize comes last, once the layout is complete.
    buildControls();
    updateSizeKind();
    updateBackground();
    holdNaturalSize();
}

void StyleSheetDialog::buildControls()
{
    // Every initial value comes from a default-constructed StyleFields, so the form opens on the
    // builder's defaults.
    const StyleFields defaults;

    m_selectorEdit = named<QLineEdit>("selectorEdit", defaults.selector);
    QGroupBox* selectorFrame
        = makeFrame("selectorFrame", QStringLiteral("(.Class) or Tag name"), m_selectorEdit);

    // Font size
    auto* sizeFrame = named<QGroupBox>("fontSizeFrame", QStringLiteral("Font size"));
    m_defaultSizeOption = named<QRadioButton>("defaultSizeOption", QStringLiteral("Default"));
    m_customSizeOption = named<QRadioButton>("customSizeOption", QStringLiteral("Custom"));
    (defaults.sizeKind == FontSizeKind::Named ? m_defaultSizeOption : m_customSizeOption)
        ->setChecked(true);
    // Nine CSS size keywords: the absolute ones from largest to smallest, followed by the two
    // relative ones.
    m_namedSizeList = makeWordList(
        "namedSizeList",
        {QStringLiteral("xx-large"), QStringLiteral("x-large"), QStringLiteral("large"),
         QStringLiteral("medium"), QStringLiteral("small"), QStringLiteral("x-small"),
         QStringLiteral("xx-small"), QStringLiteral("larger"), QStringLiteral("smaller")},
        defaults.namedSize);
    m_customSizeEdit = named<QLineEdit>("customSizeEdit", defaults.customNumber);
    // The field is at most ten digits wide; for example, ten advances of 7 pixels allow 70 pixels.
    m_customSizeEdit->setMaximumWidth(
        m_customSizeEdit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    m_sizeUnitList = makeWordList("sizeUnitList",
                                  {QStringLiteral("pt"), QStringLiteral("in"), QStringLiteral("cm"),
                                   QStringLiteral("px"), QStringLiteral("em")},
                                  defaults.customUnit);
    // The group makes the pair exclusive by itself, whichever parent the layout gives the buttons.
    auto* sizeGroup = new QButtonGroup(this);
    sizeGroup->addButton(m_defaultSizeOption);
    sizeGroup->addButton(m_customSizeOption);
    auto* sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(m_defaultSizeOption, 0, 0);
    // The keyword list spans both columns so it lines up with the number and unit below it.
    sizeGrid->addWidget(m_namedSizeList, 0, 1, 1, 2);
    sizeGrid->addWidget(m_customSizeOption, 1, 0);
    sizeGrid->addWidget(m_customSizeEdit, 1, 1);
    sizeGrid->addWidget(m_sizeUnitList, 1, 2);

    // Appearance
    auto* appearanceFrame = named<QGroupBox>("appearanceFrame", QStringLiteral("Appearance"));
    m_weightList = makeWordList("weightList", {QStringLiteral("normal"), QStringLiteral("bold")},
                                defaults.weight);
    m_styleList = makeWordList("styleList", {QStringLiteral("normal"), QStringLiteral("italic")},
                               defaults.style);
    auto* appearanceGrid = new QGridLayout(appearanceFrame);
    appearanceGrid->addWidget(named<QLabel>("weightLabel", QStringLiteral("Weight")), 0, 0);
    appearanceGrid->addWidget(m_weightList, 0, 1);
    appearanceGrid->addWidget(named<QLabel>("styleLabel", QStringLiteral("Style")), 1, 0);
    appearanceGrid->addWidget(m_styleList, 1, 1);

    m_decorationList = makeWordList("decorationList",
                                    {QStringLiteral("none"), QStringLiteral("underline"),
                                     QStringLiteral("overline"), QStringLiteral("line-through")},
                                    defaults.decoration);
    QGroupBox* decorationFrame
        = makeFrame("decorationFrame", QStringLiteral("Text decoration"), m_decorationList);

    // The installed fonts in the system's order, the first one chosen. A long family name
    // widens the open list, not the dialog.
    m_fontFamilyList = makeWordList("fontFamilyList", m_services.fonts->families(), QString());
    // With no installed fonts the index is -1, and fields() then reads an empty family.
    m_fontFamilyList->setCurrentIndex(m_fontFamilyList->count() > 0 ? 0 : -1);
    m_fontFamilyList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box is sized for 24 characters rather than for its longest family name.
    m_fontFamilyList->setMinimumContentsLength(24);
    QGroupBox* fontFrame
        = makeFrame("fontFamilyFrame", QStringLiteral("Font family"), m_fontFamilyList);

    // Color
    auto* colourFrame = named<QGroupBox>("colourFrame", QStringLiteral("Color"));
    m_textColourList = makeColourList("textColourList", defaults.textColour);
    m_colourBackgroundOption
        = named<QRadioButton>("colourBackgroundOption", QStringLiteral("BGColor"));
    m_imageBackgroundOption
        = named<QRadioButton>("imageBackgroundOption", QStringLiteral("BGimage"));
    m_transparentBackgroundOption
        = named<QRadioButton>("transparentBackgroundOption", QStringLiteral("Transparent"));
    // The switch covers all three StyleBackground values, so exactly one option starts checked.
    switch (defaults.background) {
    case StyleBackground::Colour:
        m_colourBackgroundOption->setChecked(true);
        break;
    case StyleBackground::Image:
        m_imageBackgroundOption->setChecked(true);
        break;
    case StyleBackground::Transparent:
        m_transparentBackgroundOption->setChecked(true);
        break;
    }
    auto* backgroundGroup = new QButtonGroup(this);
    backgroundGroup->addButton(m_colourBackgroundOption);
    backgroundGroup->addButton(m_imageBackgroundOption);
    backgroundGroup->addButton(m_transparentBackgroundOption);
    m_backgroundColourList = makeColourList("backgroundColourList", defaults.backgroundColour);
    m_backgroundImageEdit = named<QLineEdit>("backgroundImageEdit", defaults.backgroundImage);
    m_backgroundImageButton = makePickerButton("backgroundImageButton",
                                               QStringLiteral("Choose the background picture"));
    // Row 3 holds only the Transparent option, because it has no companion control.
    auto* colourGrid = new QGridLayout(colourFrame);
    colourGrid->addWidget(named<QLabel>("textColourLabel", QStringLiteral("ForeColor")), 0, 0);
    colourGrid->addWidget(m_textColourList, 0, 1, 1, 2);
    colourGrid->addWidget(m_colourBackgroundOption, 1, 0);
    colourGrid->addWidget(m_backgroundColourList, 1, 1, 1, 2);
    colourGrid->addWidget(m_imageBackgroundOption, 2, 0);
    colourGrid->addWidget(m_backgroundImageEdit, 2, 1);
    colourGrid->addWidget(m_backgroundImageButton, 2, 2);
    colourGrid->addWidget(m_transparentBackgroundOption, 3, 0);

    // These six are the controls that the two update functions hide and show.
    const QList<QWidget*> shownOrHidden{m_namedSizeList,       m_customSizeEdit,
                                        m_sizeUnitList,        m_backgroundColourList,
                                        m_backgroundImageEdit, m_backgroundImageButton};
    for (QWidget* w : shownOrHidden)
        keepPlaceWhenHidden(w);

    const ReadyCancelRow buttons = readyCancelRow();

    // Selector, appearance and decoration stack on the left, and size, family and colour on the
    // right; the trailing stretches keep the frames at the top of each column.
    auto* left = new QVBoxLayout;
    left->addWidget(selectorFrame);
    left->addWidget(appearanceFrame);
    left->addWidget(decorationFrame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(sizeFrame);
    right->addWidget(fontFrame);
    right->addWidget(colourFrame);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(buttons.layout);

    // Since toggled fires on checking and on unchecking, watching Default alone follows a switch
    // either way.
    connect(m_defaultSizeOption, &QRadioButton::toggled, this, &StyleSheetDialog::updateSizeKind);
    // All three options are connected, because going from BGimage to Transparent never toggles
    // BGColor. Each switch calls updateBackground twice, once per changed option, which is
    // harmless since it only reads state.
    for (QRadioButton* option :
         {m_colourBackgroundOption, m_imageBackgroundOption, m_transparentBackgroundOption})
        connect(option, &QRadioButton::toggled, this, &StyleSheetDialog::updateBackground);
    connect(m_backgroundImageButton, &QPushButton::clicked, this, [this] {
        // The chosen path is written as it comes, and a cancelled pick leaves the field untouched.
        if (const std::optional<QString> path = pickFile(m_services, picturePicker()))
            m_backgroundImageEdit->setText(*path);
    });
}

void StyleSheetDialog::updateSizeKind()
{
    // Named follows the Default option: the named list shows and the custom number and unit hide,
    // and the reverse holds for Custom.
    const bool named = m_defaultSizeOption->isChecked();
    m_namedSizeList->setVisible(named);
    m_customSizeEdit->setVisible(!named);
    m_sizeUnitList->setVisible(!named);
}

void StyleSheetDialog::updateBackground()
{
    // Transparent hides both the colour list and the image controls.
    m_backgroundColourList->setVisible(m_colourBackgroundOption->isChecked());
    const bool image = m_imageBackgroundOption->isChecked();
    m_backgroundImageEdit->setVisible(image);
    m_backgroundImageButton->setVisible(image);
}

StyleFields StyleSheetDialog::fields() const
{
    StyleFields f;
    f.selector = m_selectorEdit->text();
    f.sizeKind = m_defaultSizeOption->isChecked() ? FontSizeKind::Named : FontSizeKind::Custom;
    // Values of hidden controls are read too; whether they appear in the block is for
    // buildStyleBlock to decide.
    f.namedSize = m_namedSizeList->currentText();
    f.customNumber = m_customSizeEdit->text();
    f.customUnit = m_sizeUnitList->currentText();
    f.weight = m_weightList->currentText();
    f.style = m_styleList->currentText();
    f.decoration = m_decorationList->currentText();
    f.fontFamily = m_fontFamilyList->currentText();
    f.textColour = m_textColourList->currentText();
    // The options are checked in order, so with none checked the background falls back to
    // Transparent.
    if (m_colourBackgroundOption->isChecked())
        f.background = StyleBackground::Colour;
    else if (m_imageBackgroundOption->isChecked())
        f.background = StyleBackground::Image;
    else
        f.background = StyleBackground::Transparent;
    f.backgroundColour = m_backgroundColourList->currentText();
    f.backgroundImage = m_backgroundImageEdit->text();
    return f;
}

std::optional<QString> StyleSheetDialog::markup()
{
    return buildStyleBlock(fields());
}

} // namespace pagewick
