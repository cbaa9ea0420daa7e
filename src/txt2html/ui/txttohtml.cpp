/*
 * Builds the Text to HTML dialog with object names that code can look up, keeps enabled states and
 * caption colours in step with the chosen options, and on Ready reads, decodes and converts the
 * chosen file into m_outcome before accepting. The constructor builds the controls, then runs the
 * state updaters once, since the toggled connections only react to later changes. settings() turns
 * the controls into a ConverterSettings, and ready() goes through it. The dialog centres itself on
 * its first show only. Each failure shows a message box and leaves the dialog open.
 */
#include "txttohtml.h"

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

// A checked option's caption is painted pure red and an unchecked one pure blue, so the active
// choice of each pair stands out.
const QColor kChosen(255, 0, 0);
const QColor kNotChosen(0, 0, 255);

// Forwards any constructor arguments, such as a caption, and sets the object name in one step, so
// every control is named at birth.
template <typename W, typename... Args>
W* Named(const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Fills the list with ColorNames() and selects the given name; a name not in that list leaves the
// first entry selected.
QComboBox* ColourList(const char* name, const QString& chosen)
{
    auto* combo = Named<QComboBox>(name);
    combo->addItems(ColorNames());
    combo->setCurrentText(chosen);
    return combo;
}

// Copies the palette, changes only WindowText and sets it back, so the option's other colours stay
// as they were.
void PaintCaption(QRadioButton* option)
{
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, option->isChecked() ? kChosen : kNotChosen);
    option->setPalette(palette);
}

} // namespace

// These window flags keep a title bar, system menu and close button; the fixed-size hint drops the
// resize border on Windows.
TxtToHtml::TxtToHtml(Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services)
{
    setObjectName(QStringLiteral("TxtToHtml"));
    setWindowTitle(QStringLiteral("Text to HTML"));
    setModal(true);
    buildControls();
    setPageControlsEnabled(false);
    // Runs after setPageControlsEnabled(false), so its per-option enabling happens inside the
    // disabled design frame, which Qt keeps its children below.
    updateBackgroundChoice();
    updateFormattingChoice();
    // Fixed size: the layout holds the dialog at its natural size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TxtToHtml::buildControls()
{
    // A default-built ConverterSettings seeds every control, so the dialog opens showing the
    // converter's defaults.
    const ConverterSettings defaults;

    // Select your text file
    m_fileFrame = Named<QGroupBox>("FrameTextFile", QStringLiteral("Select your text file"));
    Text3 = Named<QLineEdit>("Text3");
    // Read-only: the path is set only by pickTextFile after its text-file test.
    Text3->setReadOnly(true);
    Text3->setMinimumWidth(320);
    Command4 = Named<QPushButton>("Command4", QStringLiteral("..."));
    Command4->setToolTip(QStringLiteral("Choose the text file"));
    // With auto-default off, focus on the picker does not take Enter away from the Ready button.
    Command4->setAutoDefault(false);
    Command4->setMaximumWidth(40);
    auto* fileRow = new QHBoxLayout(m_fileFrame);
    fileRow->addWidget(Text3, 1);
    fileRow->addWidget(Command4);

    // Mode
    m_modeFrame = Named<QGroupBox>("FrameMode", QStringLiteral("Mode"));
    Check2 = Named<QCheckBox>("Check2",
                              QStringLiteral("I want a new HTML page containing my text file."));
    Check2->setChecked(defaults.newPage);
    (new QVBoxLayout(m_modeFrame))->addWidget(Check2);

    // Formatting
    m_formattingFrame = Named<QGroupBox>("FrameFormatting", QStringLiteral("Formatting"));
    Option3 = Named<QRadioButton>("Option3", QStringLiteral("Simple <p></p>"));
    Option4 = Named<QRadioButton>("Option4",
                                  QStringLiteral("I want to leave the text exactly as I typed it."));
    (defaults.formatting == Formatting::AsTyped ? Option4 : Option3)->setChecked(true);
    Combo5 = Named<QComboBox>("Combo5");
    Combo5->addItems({QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    // A default outside left, center and right matches nothing here, so left stays current.
    Combo5->setCurrentText(defaults.alignment);
    auto* formatting = new QGridLayout(m_formattingFrame);
    formatting->addWidget(Option3, 0, 0);
    formatting->addWidget(Combo5, 0, 1);
    formatting->addWidget(Option4, 1, 0, 1, 2);

    // Detect
    m_detectFrame = Named<QGroupBox>("FrameDetect", QStringLiteral("Detect"));
    Check1 = Named<QCheckBox>("Check1", QStringLiteral("I want to detect hyperlinks."));
    Check1->setChecked(defaults.detectLinks);
    (new QVBoxLayout(m_detectFrame))->addWidget(Check1);

    // Page Title
    m_titleFrame = Named<QGroupBox>("FramePageTitle", QStringLiteral("Page Title"));
    Text2 = Named<QLineEdit>("Text2");
    (new QVBoxLayout(m_titleFrame))->addWidget(Text2);

    // Page Design
    m_designFrame = Named<QGroupBox>("FramePageDesign", QStringLiteral("Page Design"));
    Option1 = Named<QRadioButton>("Option1", QStringLiteral("BGColor"));
    Option2 = Named<QRadioButton>("Option2", QStringLiteral("BGImage"));
    (defaults.backgroundKind == BackgroundKind::Colour ? Option1 : Option2)->setChecked(true);
    Combo1 = ColourList("Combo1", defaults.backgroundColour);
    Text1 = Named<QLineEdit>("Text1");
    Command1 = Named<QPushButton>("Command1", QStringLiteral("..."));
    Command1->setToolTip(QStringLiteral("Choose the background image"));
    Command1->setAutoDefault(false);
    Command1->setMaximumWidth(40);
    m_textColorLabel = Named<QLabel>("LabelTextColor", QStringLiteral("Text color"));
    m_linkColorLabel = Named<QLabel>("LabelLinkColor", QStringLiteral("Link color"));
    m_vlinkColorLabel = Named<QLabel>("LabelVLinkColor", QStringLiteral("VLink color"));
    Combo2 = ColourList("Combo2", defaults.textColour);
    Combo3 = ColourList("Combo3", defaults.linkColour);
    Combo4 = ColourList("Combo4", defaults.visitedLinkColour);
    auto* design = new QGridLayout(m_designFrame);
    design->addWidget(Option1, 0, 0);
    design->addWidget(Combo1, 0, 1, 1, 2);
    design->addWidget(Option2, 1, 0);
    design->addWidget(Text1, 1, 1);
    design->addWidget(Command1, 1, 2);
    design->addWidget(m_textColorLabel, 2, 0);
    design->addWidget(Combo2, 2, 1, 1, 2);
    design->addWidget(m_linkColorLabel, 3, 0);
    design->addWidget(Combo3, 3, 1, 1, 2);
    design->addWidget(m_vlinkColorLabel, 4, 0);
    design->addWidget(Combo4, 4, 1, 1, 2);

    Command2 = Named<QPushButton>("Command2", QStringLiteral("Ready"));
    // The default button runs ready() when Enter is pressed in the form.
    Command2->setDefault(true);
    Command3 = Named<QPushButton>("Command3", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);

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
    // Constructing with this makes root the dialog's layout; the constructor's SetFixedSize call
    // reaches it through layout().
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(buttons);

    // Only Option1 and Option3 are connected: toggled also fires on the button turning off, so one
    // connection per pair sees every change.
    connect(Check2, &QCheckBox::toggled, this, &TxtToHtml::setPageControlsEnabled);
    connect(Option1, &QRadioButton::toggled, this, &TxtToHtml::updateBackgroundChoice);
    connect(Option3, &QRadioButton::toggled, this, &TxtToHtml::updateFormattingChoice);
    connect(Command4, &QPushButton::clicked, this, &TxtToHtml::pickTextFile);
    connect(Command1, &QPushButton::clicked, this, &TxtToHtml::pickBackgroundImage);
    connect(Command2, &QPushButton::clicked, this, &TxtToHtml::ready);
    connect(Command3, &QPushButton::clicked, this, &TxtToHtml::reject);
}

// Centres only on the first show; after that, hiding and showing again keeps wherever the dialog
// was last placed.
void TxtToHtml::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    // Set before centring, so any show that follows skips straight out.
    m_centred = true;
    CentreOnScreen(this);
}

ConverterSettings TxtToHtml::settings() const
{
    ConverterSettings s;
    s.textFilePath = Text3->text();
    s.newPage = Check2->isChecked();
    // Only Option3 checked gives SimpleParagraph; any other state gives AsTyped.
    s.formatting = Option3->isChecked() ? Formatting::SimpleParagraph : Formatting::AsTyped;
    s.alignment = Combo5->currentText();
    s.detectLinks = Check1->isChecked();
    s.title = Text2->text();
    // Keyed on Option2: with it unchecked the result is Colour.
    s.backgroundKind = Option2->isChecked() ? BackgroundKind::Image : BackgroundKind::Colour;
    s.backgroundColour = Combo1->currentText();
    s.backgroundImage = Text1->text();
    s.textColour = Combo2->currentText();
    s.linkColour = Combo3->currentText();
    s.visitedLinkColour = Combo4->currentText();
    return s;
}

// Turning new page on enables every page control, the image box and its picker included,
// whichever background is chosen; the background options settle it on the next choice.
void TxtToHtml::setPageControlsEnabled(bool on)
{
    // The two frames are listed with their children, so the updater calls cannot bring a child
    // back while its frame is off.
    const QList<QWidget*> controls{m_titleFrame, m_designFrame, Text2, Text1, Command1,
                                   Combo1, Combo2, Combo3, Combo4, Option1, Option2,
                                   m_textColorLabel, m_linkColorLabel, m_vlinkColorLabel};
    for (QWidget* w : controls)
        w->setEnabled(on);
}

void TxtToHtml::updateBackgroundChoice()
{
    // With Option1 checked only Combo1 is on; with it unchecked only Text1 and Command1 are. Both
    // captions are repainted because the pair flips together.
    const bool colour = Option1->isChecked();
    Combo1->setEnabled(colour);
    Text1->setEnabled(!colour);
    Command1->setEnabled(!colour);
    PaintCaption(Option1);
    PaintCaption(Option2);
}

void TxtToHtml::updateFormattingChoice()
{
    // The alignment list is on only for simple paragraphs; its value survives while it is greyed.
    Combo5->setEnabled(Option3->isChecked());
    PaintCaption(Option3);
    PaintCaption(Option4);
}

void TxtToHtml::pickTextFile()
{
    // Starts in the services' folder when one is set, otherwise with an empty start.
    const QString start = m_services.folder ? m_services.folder->path() : QString();
    const std::optional<QString> path =
        m_services.files->choose(FileDialogKind::Open, TextFileFilter(), 1, start);
    if (!path)
        return;
    // A name failing IsTextFileName is refused and Text3 keeps its earlier path.
    if (!IsTextFileName(*path)) {
        m_services.messages->show(QStringLiteral("This is not a text file !"),
                                  QStringLiteral("Open"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Text3->setText(*path);
}

void TxtToHtml::pickBackgroundImage()
{
    const QString start = m_services.folder ? m_services.folder->path() : QString();
    const std::optional<QString> path =
        m_services.files->choose(FileDialogKind::Open, BackgroundImageFilter(), 1, start);
    if (!path)
        return;
    // An empty optional means the picked file's format is refused; Text1 then keeps its earlier
    // value. Otherwise Text1 receives the address made from the path, not the path itself.
    const std::optional<QString> address = BackgroundImageAddress(*path);
    if (!address) {
        m_services.messages->show(QStringLiteral("Format not supported !"),
                                  QStringLiteral("Open"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Text1->setText(*address);
}

void TxtToHtml::ready()
{
    const ConverterSettings s = settings();
    // Stays empty for an empty path or a failed read, and both cases reach the single message
    // below.
    std::optional<ConverterOutcome> result;
    if (!s.textFilePath.isEmpty()) {
        const ReadResult read = ReadWholeFile(s.textFilePath);
        if (read.bytes)
            result = Convert(DecodeDocument(*read.bytes).text, s);
    }
    if (!result) {
        // One message for every cause; the dialog stays open with its settings.
        m_services.messages->show(QStringLiteral("An error occured when I tryed to open the "
                                                 "text file\r\nMake sure that your file exists !"),
                                  QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // m_outcome changes only on success, so a failed Ready leaves any earlier outcome in place.
    m_outcome = std::move(*result);
    accept();
}

} // namespace pagewick
