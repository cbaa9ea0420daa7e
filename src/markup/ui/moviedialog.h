#pragma once
// The "Flash" and "Shockwave" dialogs: one window with the same fields for both players, and
// the chooser "Flash or Shockwave " that asks which of the two to open.

#include "markup/mediamarkup.h"
#include "markup/ui/markupdialog.h"

namespace pagewick {

enum class MoviePlayer { Flash, Shockwave };

class MovieDialog : public MarkupDialog {
    Q_OBJECT
public:
    MovieDialog(MoviePlayer player, const Services& services, MarkupTarget& target,
                QWidget* parent = nullptr);

    MovieFields fields() const;

protected:
    std::optional<QString> markup() override;

private:
    MoviePlayer m_player;
    QLineEdit* m_classIdEdit = nullptr;
    QLineEdit* m_movieEdit = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
};

// Asks "Flash", "Shockwave" or "Cancel". Escape does nothing here: only the buttons (or the
// close box, which counts as "Cancel") answer.
class MovieChooser : public FixedDialog {
    Q_OBJECT
public:
    explicit MovieChooser(QWidget* parent = nullptr);

    // The player chosen, or nothing after "Cancel".
    std::optional<MoviePlayer> choice() const { return m_choice; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(MoviePlayer player);

    std::optional<MoviePlayer> m_choice;
};

// The "Macromedia movies" command: the chooser, closed again before the chosen dialog opens.
void openMovieDialog(const Services& services, MarkupTarget& target, QWidget* parent);

} // namespace pagewick
