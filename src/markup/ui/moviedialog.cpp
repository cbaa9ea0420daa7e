/*
 * Asks which player to use, then shows one dialog whose four text fields are the same for Flash
 * and Shockwave. openMovieDialog runs a MovieChooser modally, copies out its choice and lets it be
 * destroyed, and opens a MovieDialog only when a player was chosen. MovieDialog takes its object
 * name, title, movie frame caption and file picker from lookOf. Its markup() passes the field
 * texts to the Flash or Shockwave builder according to the stored player. The chooser sets
 * m_choice before accepting, so choice() stays empty after Cancel.
 */
#include "markup/ui/moviedialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {

const QColor kMovieColour(255, 109, 29);

struct PlayerLook {
    const char* objectName;
    const char* title;
    const char* movieFrame;
    const FilePickerKind& picker;
};

// Anything but Flash falls through to the Shockwave look: object name, title, caption and picker
// alike.
PlayerLook lookOf(MoviePlayer player)
{
    if (player == MoviePlayer::Flash)
        return {"flashDialog", "Flash", "SWF", flashPicker()};
    return {"shockwaveDialog", "Shockwave", "DCR", shockwavePicker()};
}

} // namespace

// The base dialog is built before the body runs, so name and title come from separate lookOf calls
// here, and the body asks once more for the caption and picker.
MovieDialog::MovieDialog(MoviePlayer player, const Services& services, MarkupTarget& target,
                         QWidget* parent)
    : MarkupDialog(QLatin1String(lookOf(player).objectName), QLatin1String(lookOf(player).title),
                   target, kMovieColour, parent),
      m_player(player)
{
    const PlayerLook look = lookOf(player);

    m_classIdEdit = named<QLineEdit>("classIdEdit");
    QGroupBox* classIdFrame
        = makeFormFrame("classIdFrame", QStringLiteral("CLASSID"), {{QString(), m_classIdEdit}});

    m_movieEdit = named<QLineEdit>("movieEdit");
    QPushButton* movieButton = makePickerButton("movieButton", QStringLiteral("Choose the movie"));
    connectPicker(movieButton, services, look.picker, m_movieEdit);

    m_widthEdit = named<QLineEdit>("widthEdit");
    m_heightEdit = named<QLineEdit>("heightEdit");
    QGroupBox* scaleFrame = makeFormFrame(
        "scaleFrame", QStringLiteral("Scale"),
        {{QStringLiteral("Width"), m_widthEdit}, {QStringLiteral("Height"), m_heightEdit}});

    auto* root = new QVBoxLayout(this);
    root->addWidget(classIdFrame);
    root->addWidget(
        makePathFrame("movieFrame", QLatin1String(look.movieFrame), m_movieEdit, movieButton));
    root->addWidget(scaleFrame);
    root->addLayout(readyCancelRow().layout);
    holdNaturalSize();
}

MovieFields MovieDialog::fields() const
{
    // The brace order must match MovieFields (class id, movie, width, height); swapping two
    // entries would swap the values the builder receives.
    return {m_classIdEdit->text(), m_movieEdit->text(), m_widthEdit->text(), m_heightEdit->text()};
}

std::optional<QString> MovieDialog::markup()
{
    return m_player == MoviePlayer::Flash ? buildFlashMovie(fields())
                                          : buildShockwaveMovie(fields());
}

MovieChooser::MovieChooser(QWidget* parent)
    : FixedDialog(QStringLiteral("movieChooser"), QStringLiteral("Flash or Shockwave "), parent)
{
    auto* flashButton = named<QPushButton>("flashButton", QStringLiteral("Flash"));
    auto* shockwaveButton = named<QPushButton>("shockwaveButton", QStringLiteral("Shockwave"));
    auto* cancelButton = named<QPushButton>("cancelButton", QStringLiteral("Cancel"));
    auto* root = new QVBoxLayout(this);
    // Three wide buttons, one under the other, wide enough that the title bar shows the whole
    // caption.
    const int wide = fontMetrics().horizontalAdvance(windowTitle()) * 2;
    for (QPushButton* button : {flashButton, shockwaveButton, cancelButton}) {
        button->setMinimumWidth(wide);
        root->addWidget(button);
    }
    connect(flashButton, &QPushButton::clicked, this, [this] { choose(MoviePlayer::Flash); });
    connect(shockwaveButton, &QPushButton::clicked, this,
            [this] { choose(MoviePlayer::Shockwave); });
    connect(cancelButton, &QPushButton::clicked, this, &MovieChooser::reject);
    holdNaturalSize();
}

void MovieChooser::choose(MoviePlayer player)
{
    m_choice = player;
    accept();
}

// Escape is swallowed so the base dialog cannot reject on it; every other key, Enter included,
// still goes to FixedDialog.
void MovieChooser::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    FixedDialog::keyPressEvent(event);
}

void openMovieDialog(const Services& services, MarkupTarget& target, QWidget* parent)
{
    std::optional<MoviePlayer> player;
    {
        // The enclosing block ends the chooser's life before the movie dialog opens, after its
        // choice has been copied into player.
        MovieChooser chooser(parent);
        chooser.exec();
        player = chooser.choice();
    }
    if (!player)
        return;
    MovieDialog dialog(*player, services, target, parent);
    dialog.exec();
}

} // namespace pagewick
