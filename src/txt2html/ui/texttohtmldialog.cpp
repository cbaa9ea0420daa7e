#include "texttohtmldialog.h"

#include "platform/qt/windowgeometry.h"
#include "txt2html/colornames.h"
#include "workspace/fileio.h"
#include "workspace/textcodec.h"

#include <QCheckBox>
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

const QColor kChosen(255, 0, 0);
const QColor kNotChosen(0, 0, 255);

template <typename W, typename... Args> W* Named(const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

QComboBox* colourList(const char* name, const QString& chosen)
{
    auto* combo = Named<QComboBox>(name);
    combo->addItems(colorNames());
    combo->setCurrentText(chosen);
    return combo;
}

void paintCaption(QRadioButton* option)
{
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, option->isChecked() ? kChosen : kNotChosen);
    option->setPalette(palette);
}

} // namespace

TextToHtmlDialog::TextToHtmlDialog(Services& services, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services)
{
    setObjectName(QStringLiteral("textToHtmlDialog"));
    setWindowTitle(QStringLiteral("Text to HTML"));
    setModal(true);
    buildControls();
    setPageControlsEnabled(false);
    updateBackgroundChoice();
    updateFormattingChoice();
    // Fixed size: the layout holds the dialog at its natural size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TextToHtmlDialog::buildControls()
{
    const ConverterSettings defaults;

    // Select your text file
    m_fileFrame = Named<QGroupBox>("textFileFrame", QStringLiteral("Select your text file"));
    m_textFileEdit = Named<QLineEdit>("textFileEdit");
    m_textFileEdit->setReadOnly(true);
    m_textFileEdit->setMinimumWidth(320);
    m_textFileButton = Named<QPushButton>("textFileButton", QStringLiteral("..."));
    m_textFileButton->setToolTip(QStringLiteral("Choose the text file"));
    m_textFileButton->setAutoDefault(false);
    m_textFileButton->setMaximumWidth(40);
    auto* fileRow = new QHBoxLayout(m_fileFrame);
    fileRow->addWidget(m_textFileEdit, 1);
    fileRow->addWidget(m_textFileButton);

    // Mode
    m_modeFrame = Named<QGroupBox>("modeFrame", QStringLiteral("Mode"));
    m_newPageCheck = Named<QCheckBox>(
        "newPageCheck", QStringLiteral("I want a new HTML page containing my text file."));
    m_newPageCheck->setChecked(defaults.newPage);
    (new QVBoxLayout(m_modeFrame))->addWidget(m_newPageCheck);

    // Formatting
    m_formattingFrame = Named<QGroupBox>("formattingFrame", QStringLiteral("Formatting"));
    m_simpleParagraphOption
        = Named<QRadioButton>("simpleParagraphOption", QStringLiteral("Simple <p></p>"));
    m_asTypedOption = Named<QRadioButton>(
        "asTypedOption", QStringLiteral("I want to leave the text exactly as I typed it."));
    (defaults.formatting == Formatting::AsTyped ? m_asTypedOption : m_simpleParagraphOption)
        ->setChecked(true);
    m_alignmentList = Named<QComboBox>("alignmentList");
    m_alignmentList->addItems(
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    m_alignmentList->setCurrentText(defaults.alignment);
    auto* formatting = new QGridLayout(m_formattingFrame);
    formatting->addWidget(m_simpleParagraphOption, 0, 0);
    formatting->addWidget(m_alignmentList, 0, 1);
    formatting->addWidget(m_asTypedOption, 1, 0, 1, 2);

    // Detect
    m_detectFrame = Named<QGroupBox>("detectFrame", QStringLiteral("Detect"));
    m_detectLinksCheck
        = Named<QCheckBox>("detectLinksCheck", QStringLiteral("I want to detect hyperlinks."));
    m_detectLinksCheck->setChecked(defaults.detectLinks);
    (new QVBoxLayout(m_detectFrame))->addWidget(m_detectLinksCheck);

    // Page Title
    m_titleFrame = Named<QGroupBox>("titleFrame", QStringLiteral("Page Title"));
    m_titleEdit = Named<QLineEdit>("titleEdit");
    (new QVBoxLayout(m_titleFrame))->addWidget(m_titleEdit);

    // Page Design
    m_designFrame = Named<QGroupBox>("designFrame", QStringLiteral("Page Design"));
    m_colourBackgroundOption
        = Named<QRadioButton>("colourBackgroundOption", QStringLiteral("BGColor"));
    m_imageBackgroundOption
        = Named<QRadioButton>("imageBackgroundOption", QStringLiteral("BGImage"));
    (defaults.backgroundKind == BackgroundKind::Colour ? m_colourBackgroundOption
                                                       : m_imageBackgroundOption)
        ->setChecked(true);
    m_backgroundColourList = colourList("backgroundColourList", defaults.backgroundColour);
    m_backgroundImageEdit = Named<QLineEdit>("backgroundImageEdit");
    m_backgroundImageButton = Named<QPushButton>("backgroundImageButton", QStringLiteral("..."));
    m_backgroundImageButton->setToolTip(QStringLiteral("Choose the background image"));
    m_backgroundImageButton->setAutoDefault(false);
    m_backgroundImageButton->setMaximumWidth(40);
    m_textColorLabel = Named<QLabel>("textColourLabel", QStringLiteral("Text color"));
    m_linkColorLabel = Named<QLabel>("linkColourLabel", QStringLiteral("Link color"));
    m_vlinkColorLabel = Named<QLabel>("visitedLinkColourLabel", QStringLiteral("VLink color"));
    m_textColourList = colourList("textColourList", defaults.textColour);
    m_linkColourList = colourList("linkColourList", defaults.linkColour);
    m_visitedLinkColourList = colourList("visitedLinkColourList", defaults.visitedLinkColour);
    auto* design = new QGridLayout(m_designFrame);
    design->addWidget(m_colourBackgroundOption, 0, 0);
    design->addWidget(m_backgroundColourList, 0, 1, 1, 2);
    design->addWidget(m_imageBackgroundOption, 1, 0);
    design->addWidget(m_backgroundImageEdit, 1, 1);
    design->addWidget(m_backgroundImageButton, 1, 2);
    design->addWidget(m_textColorLabel, 2, 0);
    design->addWidget(m_textColourList, 2, 1, 1, 2);
    design->addWidget(m_linkColorLabel, 3, 0);
    design->addWidget(m_linkColourList, 3, 1, 1, 2);
    design->addWidget(m_vlinkColorLabel, 4, 0);
    design->addWidget(m_visitedLinkColourList, 4, 1, 1, 2);

    m_readyButton = Named<QPushButton>("readyButton", QStringLiteral("Ready"));
    m_readyButton->setDefault(true);
    m_cancelButton = Named<QPushButton>("cancelButton", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_readyButton);
    buttons->addWidget(m_cancelButton);

    auto* left = new QVBoxLayout;
    left->addWidget(m_fileFrame);
    left->addWidget(m_modeFrame);
    left->addWidget(m_formattingFrame);
    left->addWidget(m_detectFrame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_titleFrame);
    right->addWidget(m_designFrame);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(buttons);

    connect(m_newPageCheck, &QCheckBox::toggled, this, &TextToHtmlDialog::setPageControlsEnabled);
    connect(m_colourBackgroundOption, &QRadioButton::toggled, this,
            &TextToHtmlDialog::updateBackgroundChoice);
    connect(m_simpleParagraphOption, &QRadioButton::toggled, this,
            &TextToHtmlDialog::updateFormattingChoice);
    connect(m_textFileButton, &QPushButton::clicked, this, &TextToHtmlDialog::pickTextFile);
    connect(m_backgroundImageButton, &QPushButton::clicked, this,
            &TextToHtmlDialog::pickBackgroundImage);
    connect(m_readyButton, &QPushButton::clicked, this, &TextToHtmlDialog::ready);
    connect(m_cancelButton, &QPushButton::clicked, this, &TextToHtmlDialog::reject);
}

void TextToHtmlDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    centreOnScreen(this);
}

ConverterSettings TextToHtmlDialog::settings() const
{
    ConverterSettings s;
    s.textFilePath = m_textFileEdit->text();
    s.newPage = m_newPageCheck->isChecked();
    s.formatting
        = m_simpleParagraphOption->isChecked() ? Formatting::SimpleParagraph : Formatting::AsTyped;
    s.alignment = m_alignmentList->currentText();
    s.detectLinks = m_detectLinksCheck->isChecked();
    s.title = m_titleEdit->text();
    s.backgroundKind
        = m_imageBackgroundOption->isChecked() ? BackgroundKind::Image : BackgroundKind::Colour;
    s.backgroundColour = m_backgroundColourList->currentText();
    s.backgroundImage = m_backgroundImageEdit->text();
    s.textColour = m_textColourList->currentText();
    s.linkColour = m_linkColourList->currentText();
    s.visitedLinkColour = m_visitedLinkColourList->currentText();
    return s;
}

// Turning new page on enables every page control, the image box and its picker included,
// whichever background is chosen; the background options settle it on the next choice.
void TextToHtmlDialog::setPageControlsEnabled(bool on)
{
    const QList<QWidget*> controls{m_titleFrame,
                                   m_designFrame,
                                   m_titleEdit,
                                   m_backgroundImageEdit,
                                   m_backgroundImageButton,
                                   m_backgroundColourList,
                                   m_textColourList,
                                   m_linkColourList,
                                   m_visitedLinkColourList,
                                   m_colourBackgroundOption,
                                   m_imageBackgroundOption,
                                   m_textColorLabel,
                                   m_linkColorLabel,
                                   m_vlinkColorLabel};
    for (QWidget* w : controls)
        w->setEnabled(on);
}

void TextToHtmlDialog::updateBackgroundChoice()
{
    const bool colour = m_colourBackgroundOption->isChecked();
    m_backgroundColourList->setEnabled(colour);
    m_backgroundImageEdit->setEnabled(!colour);
    m_backgroundImageButton->setEnabled(!colour);
    paintCaption(m_colourBackgroundOption);
    paintCaption(m_imageBackgroundOption);
}

void TextToHtmlDialog::updateFormattingChoice()
{
    m_alignmentList->setEnabled(m_simpleParagraphOption->isChecked());
    paintCaption(m_simpleParagraphOption);
    paintCaption(m_asTypedOption);
}

void TextToHtmlDialog::pickTextFile()
{
    const QString start = m_services.folder ? m_services.folder->path() : QString();
    const std::optional<QString> path
        = m_services.files->choose(FileDialogKind::Open, textFileFilter(), 1, start);
    if (!path)
        return;
    if (!isTextFileName(*path)) {
        m_services.messages->show(QStringLiteral("This is not a text file !"),
                                  QStringLiteral("Open"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_textFileEdit->setText(*path);
}

void TextToHtmlDialog::pickBackgroundImage()
{
    const QString start = m_services.folder ? m_services.folder->path() : QString();
    const std::optional<QString> path
        = m_services.files->choose(FileDialogKind::Open, backgroundImageFilter(), 1, start);
    if (!path)
        return;
    const std::optional<QString> address = backgroundImageAddress(*path);
    if (!address) {
        m_services.messages->show(QStringLiteral("Format not supported !"), QStringLiteral("Open"),
                                  MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_backgroundImageEdit->setText(*address);
}

void TextToHtmlDialog::ready()
{
    const ConverterSettings s = settings();
    std::optional<ConverterOutcome> result;
    if (!s.textFilePath.isEmpty()) {
        const ReadResult read = readWholeFile(s.textFilePath);
        if (read.bytes)
            result = convertText(decodeDocument(*read.bytes).text, s);
    }
    if (!result) {
        // One message for every cause; the dialog stays open with its settings.
        m_services.messages->show(QStringLiteral("An error occured when I tryed to open the "
                                                 "text file\r\nMake sure that your file exists !"),
                                  QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_outcome = std::move(*result);
    accept();
}

} // namespace pagewick
