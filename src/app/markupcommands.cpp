/*
 * Carries out the markup commands on a MarkupTarget: writing a tag snippet, opening the style
 * sheet, rollover and movie dialogs, and showing the tag list popup. The style sheet and rollover
 * commands first look for the closing head tag through findHeadCloseOrWarn, which shows a critical
 * message when there is none. Each command makes a new modal dialog or popup, so no state carries
 * over from one opening to the next.
 */
#include "app/markupcommands.h"

#include "editor/markuptarget.h"
#include "editor/taglistpopup.h"
#include "markup/headtag.h"
#include "markup/ui/moviedialog.h"
#include "markup/ui/rolloverdialog.h"
#include "markup/ui/stylesheetdialog.h"

namespace pagewick {

MarkupCommands::MarkupCommands(Services services, MarkupTarget& target, QWidget& dialogParent)
    : m_services(services), m_target(target), m_dialogParent(dialogParent)
{
}

void MarkupCommands::insertTag(const QString& text)
{
    // The snippet is written first and then marked as a change, so the insertion counts as one
    // recorded change.
    m_target.insertSnippet(text, kTagColor);
    m_target.markChanged();
}

// The offset of the document's closing head tag, or nothing after telling the user that the
// command cannot go on without one.
std::optional<qsizetype> MarkupCommands::findHeadCloseOrWarn()
{
    const std::optional<qsizetype> head = findHeadClose(m_target.wholeText());
    if (!head)
        m_services.messages->show(headMissingText(), kHeadMissingCaption, MsgButtons::Ok,
                                  MsgIcon::Critical);
    return head;
}

void MarkupCommands::openStyleSheet()
{
    const std::optional<qsizetype> head = findHeadCloseOrWarn();
    if (!head)
        return;
    // setCaretPosition takes an int, so the head offset is narrowed before the caret moves there.
    m_target.setCaretPosition(static_cast<int>(*head));
    open<StyleSheetDialog>();
}

void MarkupCommands::openRolloverButtons()
{
    if (findHeadCloseOrWarn())
        open<RolloverDialog>();
}

void MarkupCommands::openMacromediaMovies()
{
    openMovieDialog(m_services, m_target, &m_dialogParent);
}

void MarkupCommands::openTagList()
{
    TagListPopup popup(m_target, &m_dialogParent);
    popup.placeFor(&m_dialogParent);
    popup.exec();
}

} // namespace pagewick
