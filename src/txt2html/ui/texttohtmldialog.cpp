/*
 * Builds the Text to HTML form, keeps its enabled states and option captions in step with the
 * choices, and on Ready reads, decodes and converts the chosen file into m_outcome before
 * accepting. The constructor builds every control, then runs the state updaters once, because the
 * signal connections only fire on later changes. settings() is the single place where control
 * values become a ConversionOptions, and ready() reads through it, so a new control must be added
 * there as well as to a layout. Each failure shows a message and leaves the dialog open, with
 * m_outcome as it was before.
 */
#include "texttohtmldialog.h"

#include "markup/colornames.h"
#include "markup/filepicker.h"
#include "markup/ui/dialogparts.h"
#include "workspace/fileio.h"
#include "text/textcodec.h"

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
#include <new>

namespace pagewick {

TextToHtmlDialog::TextToHtmlDialog(Services& services, QWidget* parent)
    : FixedDialog(QStringLiteral("textToHtmlDialog"), QStringLiteral("Text to HTML"), parent),
      m_services(services)
{
    buildControls();
    // Runs before the two updaters, so their per-option enabling happens inside an already
    // disabled design frame; Qt keeps a child of a disabled widget disabled.
    setPageControlsEnabled(false);
    updateBackgroundChoice();
    updateFormattingChoice();
    holdNaturalSize();
}

void TextToHtmlDialog::buildControls()
{
    // A default-built ConversionOptions gives each control its starting value, so changing a
    // default there also changes the dialog's first state.
    const ConversionOptions defaults;

    // Select your text file
    m_textFileEdit = named<QLineEdit>("textFileEdit");
    // Read-only: a path gets in only through pickTextFile, which refuses names that fail
    // isTextFileName.
    m_textFileEdit->setReadOnly(true);
    m_textFileButton = makePickerButton("textFileButton", QStringLiteral("Choose the text file"));
    m_fileFrame = makePathFrame("textFileFrame", QStringLiteral("Select your text file"),
                                m_textFileEdit, m_textFileButton);

    // Mode
    m_newPageCheck = named<QCheckBox>(
        "newPageCheck", QStringLiteral("I want a new HTML page containing my text file."));
    m_newPageCheck->setChecked(defaults.newPage);
    m_modeFrame = makeFrame("modeFrame", QStringLiteral("Mode"), m_newPageCheck);

    // Formatting
    m_formattingFrame = named<QGroupBox>("formattingFrame", QStringLiteral("Formatting"));
    m_simpleParagraphOption
        = named<QRadioButton>("simpleParagraphOption", QStringLiteral("Simple <p></p>"));
    // Only one of the pair is checked from the default: Preformatted checks the as-typed option
    // and any other value checks the simple paragraph option. Both share one frame, so Qt's
    // auto-exclusive radio buttons keep exactly one on.
    m_asTypedOption = named<QRadioButton>(
        "asTypedOption", QStringLiteral("I want to leave the text exactly as I typed it."));
    (defaults.formatting == Formatting::Preformatted ? m_asTypedOption : m_simpleParagraphOption)
        ->setChecked(true);
    m_alignmentList = named<QComboBox>("alignmentList");
    m_alignmentList->addItems(
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    // On this non-editable list, a default that is not left, center or right matches nothing, and
    // the first item, left, stays current.
    m_alignmentList->setCurrentText(defaults.alignment);
    // The alignment list sits beside the paragraph option because it only applies there; the
    // as-typed option spans both columns.
    auto* formatting = new QGridLayout(m_formattingFrame);
    formatting->addWidget(m_simpleParagraphOption, 0, 0);
    formatting->addWidget(m_alignmentList, 0, 1);
    formatting->addWidget(m_asTypedOption, 1, 0, 1, 2);

    // Detect
    m_detectLinksCheck
        = named<QCheckBox>("detectLinksCheck", QStringLiteral("I want to detect hyperlinks."));
    m_detectLinksCheck->setChecked(defaults.detectLinks);
    m_detectFrame = makeFrame("detectFrame", QStringLiteral("Detect"), m_detectLinksCheck);

    // Page Title
    m_titleEdit = named<QLineEdit>("titleEdit");
    m_titleFrame = makeFrame("titleFrame", QStringLiteral("Page Title"), m_titleEdit);

    // Page Design
    m_designFrame = named<QGroupBox>("designFrame", QStringLiteral("Page Design"));
    m_colourBackgroundOption
        = named<QRadioButton>("colourBackgroundOption", QStringLiteral("BGColor"));
    m_imageBackgroundOption
        = named<QRadioButton>("imageBackgroundOption", QStringLiteral("BGImage"));
    (defaults.backgroundKind == BackgroundKind::Colour ? m_colourBackgroundOption
                                                       : m_imageBackgroundOption)
        ->setChecked(true);
    m_backgroundColourList = makeColourList("backgroundColourList", defaults.backgroundColour);
    m_backgroundImageEdit = named<QLineEdit>("backgroundImageEdit");
    m_backgroundImageButton
        = makePickerButton("backgroundImageButton", QStringLiteral("Choose the background image"));
    m_textColorLabel = named<QLabel>("textColourLabel", QStringLiteral("Text color"));
    m_linkColorLabel = named<QLabel>("linkColourLabel", QStringLiteral("Link color"));
    m_vlinkColorLabel = named<QLabel>("visitedLinkColourLabel", QStringLiteral("VLink color"));
    m_textColourList = makeColourList("textColourList", defaults.textColour);
    m_linkColourList = makeColourList("linkColourList", defaults.linkColour);
    m_visitedLinkColourList = makeColourList("visitedLinkColourList", defaults.visitedLinkColour);
    // Row 0 pairs the colour option with its list, row 1 the image option with its edit and
    // picker, and rows 2 to 4 each put a label beside a list spanning two columns.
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

    m_readyButton = named<QPushButton>("readyButton", QStringLiteral("Ready"));
    // Being the default button lets Enter in the form run ready().
    m_readyButton->setDefault(true);
    m_cancelButton = named<QPushButton>("cancelButton", QStringLiteral("Cancel"));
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
    // Constructing with this makes root the dialog's layout, and through it the nested layouts and
    // widgets are reparented to the dialog.
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(buttons);

    // Only one button of each radio pair is connected: toggled fires on the button turning off as
    // well as the one turning on, so one connection sees every change of the pair.
    connect(m_newPageCheck, &QCheckBox::toggled, this, &TextToHtmlDialog::setPageControlsEnabled);
    connect(m_colourBackgroundOption, &QRadioButton::toggled, this,
            &TextToHtmlDialog::updateBackgroundChoice);
    connect(m_simpleParagraphOption, &QRadioButton::toggled, this,
            &TextToHtmlDialog::updateFormattingChoice);
    connect(m_textFileButton, &QPushButton::clicked, this, &TextToHtmlDialog::pickTextFile);
    connect(m_backgroundImageButton, &QPushButton::clicked, this,
            &TextToHtmlDialog::pickBackgroundImage);
    connect(m_readyButton, &QPushButton::clicked, this, &TextToHtmlDialog::ready);
    // Cancel goes straight to reject and leaves m_outcome untouched.
    connect(m_cancelButton, &QPushButton::clicked, this, &TextToHtmlDialog::reject);
}

// Reads every control as it stands, enabled or not, so the image path and every colour are always
// filled in whichever background is chosen.
ConversionOptions TextToHtmlDialog::settings() const
{
    ConversionOptions s;
    s.textFilePath = m_textFileEdit->text();
    s.newPage = m_newPageCheck->isChecked();
    // Any state but the simple paragraph option checked counts as Preformatted.
    s.formatting
        = m_simpleParagraphOption->isChecked() ? Formatting::Paragraph : Formatting::Preformatted;
    s.alignment = m_alignmentList->currentText();
    s.detectLinks = m_detectLinksCheck->isChecked();
    s.title = m_titleEdit->text();
    // Keyed on the image option, so an unchecked image option yields Colour.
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
    // The frames are listed along with their children, so a later updater call cannot light a
    // child while the frame is off.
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
    // Exactly one side is enabled: with colour checked the list is on and the edit and picker are
    // off, and the reverse with image checked. Both captions are repainted because the pair
    // changes together.
    const bool colour = m_colourBackgroundOption->isChecked();
    m_backgroundColourList->setEnabled(colour);
    m_backgroundImageEdit->setEnabled(!colour);
    m_backgroundImageButton->setEnabled(!colour);
    paintOptionCaption(m_colourBackgroundOption);
    paintOptionCaption(m_imageBackgroundOption);
}

void TextToHtmlDialog::updateFormattingChoice()
{
    // Alignment only matters for simple paragraphs, so choosing as-typed greys the list but keeps
    // its value.
    m_alignmentList->setEnabled(m_simpleParagraphOption->isChecked());
    paintOptionCaption(m_simpleParagraphOption);
    paintOptionCaption(m_asTypedOption);
}

void TextToHtmlDialog::pickTextFile()
{
    // Opens in the services' current folder when one is set, otherwise with an empty start.
    const QString start = m_services.folder ? m_services.folder->path() : QString();
    const std::optional<QString> path
        = m_services.files->choose(FileDialogKind::Open, textFileFilter(), 1, start, {});
    // A cancelled chooser leaves the earlier path in place.
    if (!path)
        return;
    // A name that fails the text-file test is refused with a message, and the edit keeps its
    // earlier path.
    if (!isTextFileName(*path)) {
        m_services.messages->show(QStringLiteral("This is not a text file !"),
                                  QStringLiteral("Open"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    m_textFileEdit->setText(*path);
}

void TextToHtmlDialog::pickBackgroundImage()
{
    // Stores what fileAddress makes of the picked path, not the raw path; a cancelled picker
    // changes nothing.
    if (const std::optional<QString> path = pickFile(m_services, picturePicker()))
        m_backgroundImageEdit->setText(fileAddress(*path));
}

void TextToHtmlDialog::ready()
{
    // Takes one snapshot so the read, the conversion and the checks all see the same settings.
    const ConversionOptions s = settings();
    // One heading for every cause; the dialog stays open with its settings. A file that is
    // there but cannot be taken gets its own reason instead of the advice to check that it
    // exists.
    const auto fail = [this](const QString& why) {
        m_services.messages->show(
            QStringLiteral("An error occured when I tryed to open the text file\r\n") + why,
            QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
    };
    const QString checkItExists = QStringLiteral("Make sure that your file exists !");
    // An empty path gets the same advice as a file that is missing.
    if (s.textFilePath.isEmpty())
        return fail(checkItExists);
    ReadResult read = readWholeFile(s.textFilePath);
    // Missing gets the advice to check that the file exists; any other failure kind shows the
    // read's own error text after the heading's line break.
    if (!read.bytes)
        return fail(read.failure == ReadFailure::Missing ? checkItExists : read.error);
    const QString tooLarge = QStringLiteral("The converted text is too large to edit.");
    try {
        // bad_alloc from decoding or converting lands in the catch below, so an oversized input
        // becomes the too-large message rather than ending the program.
        ConverterOutcome outcome = convertText(decodeDocument(*read.bytes).text, s);
        // The result goes into the edit control, which must not be handed more than it can
        // hold: escaping can make a text several times longer.
        if (!roomToEdit(outcome.text.size()))
            return fail(tooLarge);
        // Reached only when the size check passes, so a failed Ready keeps the previous outcome.
        m_outcome = std::move(outcome);
    } catch (const std::bad_alloc&) {
        return fail(tooLarge);
    }
    // Accepts last, once m_outcome holds this run's result.
    accept();
}

} // namespace pagewick
