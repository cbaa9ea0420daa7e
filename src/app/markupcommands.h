#pragma once
// The commands that write markup at the caret: the two tags written at once, the tag dialogs
// of the Html menu (a new dialog at every opening, so each starts from its defaults) and the
// tag list that the space bar opens.

#include "platform/services.h"

#include <QString>
#include <optional>
#include <type_traits>

class QWidget;

namespace pagewick {

class MarkupTarget;

class MarkupCommands {
public:
    // dialogParent is the parent of the dialogs.
    MarkupCommands(Services services, MarkupTarget& target, QWidget& dialogParent);

    // Writes text at the caret in the tag colour, as one change.
    void insertTag(const QString& text);

    // Opens a modal Dialog over the target, giving it the services when it takes them.
    template <typename Dialog> void open()
    {
        if constexpr (std::is_constructible_v<Dialog, const Services&, MarkupTarget&, QWidget*>) {
            Dialog dialog(m_services, m_target, &m_dialogParent);
            dialog.exec();
        } else {
            Dialog dialog(m_target, &m_dialogParent);
            dialog.exec();
        }
    }

    // The style block goes in front of "</head>": the caret is put there before the dialog
    // opens. Without a closing head tag the user is told and nothing opens.
    void openStyleSheet();
    // The buttons go where the user left the caret; the dialog finds the head tag itself.
    // Without a closing head tag the user is told and nothing opens.
    void openRolloverButtons();
    // The choice between a Flash and a Shockwave movie, then the dialog of the one chosen.
    void openMacromediaMovies();
    void openTagList();

    MarkupTarget& target() const { return m_target; }

private:
    std::optional<qsizetype> findHeadCloseOrWarn();

    Services m_services;
    MarkupTarget& m_target;
    QWidget& m_dialogParent;
};

} // namespace pagewick
