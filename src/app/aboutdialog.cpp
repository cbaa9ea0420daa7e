/*
 * Builds the modal About dialog and places it on screen. The constructor lays out one grid: the
 * picture on the left, the title, version and maker text on the right, an engraved line across,
 * then the disclaimer label and the OK button. Sizes are given in twips and turned into pixels for
 * this dialog, and the fixed size constraint keeps the dialog at the size its layout asks for.
 * showEvent then moves the dialog to a set offset from its screen's corner.
 */
#include "app/aboutdialog.h"

#include "app/commandtable.h"
#include "app/programinfo.h"
#include "platform/qt/windowgeometry.h"

#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace pagewick {

namespace {

// The object name lets code find each label by name. Plain text format keeps the program's strings
// from ever being read as rich text.
QLabel* namedLabel(const char* name, const QString& text = {})
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // Every size below is written in twips; px turns one into pixels for this dialog.
    const auto px = [this](int twips) { return twipsToPixels(twips, this); };
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About ") + QLatin1String(kProgramTitle));
    setModal(true);
    // The window colour takes the palette's Light colour. Auto-fill is set so the dialog actually
    // paints that colour behind its children.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Light));
    setPalette(background);
    setAutoFillBackground(true);

    auto* picture = namedLabel("pictureLabel");
    const int side = px(1980);
    picture->setPixmap(QIcon(QStringLiteral(":/pictures/emblem.svg")).pixmap(QSize(side, side)));
    picture->setFixedSize(side, side);
    picture->setAlignment(Qt::AlignCenter);

    auto* title = namedLabel("titleLabel", QLatin1String(kProgramTitle));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    auto* version = namedLabel("versionLabel",
                               QStringLiteral("Version %1.%2.%3")
                                   .arg(kVersionMajor)
                                   .arg(kVersionMinor)
                                   .arg(kVersionRevision));
    auto* description
        = namedLabel("descriptionLabel",
                     QLatin1String(kMakerName) + QLatin1Char('\n') + QLatin1String(kSiteAddress));
    // Selectable, so the maker's name and address can be copied.
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    description->setMinimumWidth(px(2805));
    auto* disclaimer = namedLabel("disclaimerLabel");
    disclaimer->setWordWrap(true);

    // A grey line over a white one: an engraved separator.
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("separatorLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    okButton->setMinimumWidth(px(1260));
    connect(okButton, &QPushButton::clicked, this, &AboutDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addStretch(1);
    texts->addWidget(description);
    texts->addStretch(1);

    // Row 0 holds the picture and the texts across columns 1–2. Row 1 holds the line across all
    // three columns. Row 2 holds the disclaimer in columns 0–1 and OK in column 2. Only column 1
    // stretches.
    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0);
    grid->addLayout(texts, 0, 1, 1, 2);
    grid->addWidget(line, 1, 0, 1, 3);
    grid->addWidget(disclaimer, 2, 0, 1, 2);
    grid->addWidget(okButton, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // screen() may be null, and then the position is left alone. Otherwise the dialog goes at the
    // offset from the screen's top-left rather than centred on its parent.
    if (const QScreen* s = screen())
        move(s->geometry().topLeft()
             + QPoint(twipsToPixels(2340, this), twipsToPixels(1935, this)));
}

} // namespace pagewick
