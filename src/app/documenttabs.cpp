/*
 * Shows one tab for each in-use workspace slot and turns clicks into the show and close callbacks
 * given by setActions(). follow() rebuilds the tabs and m_slots, which maps each tab index to its
 * slot number, and every handler reads the slot through slotOf(). m_filling keeps the tab changes
 * that follow() itself causes from being taken as user clicks.
 */
#include "app/documenttabs.h"

#include "workspace/workspace.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace pagewick {

DocumentTabs::DocumentTabs(Workspace& workspace, QWidget* parent)
    : QTabBar(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("documentTabs"));
    setAccessibleName(QStringLiteral("Open documents"));
    setDocumentMode(true);
    setTabsClosable(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideMiddle);
    setFocusPolicy(Qt::NoFocus);
    connect(&workspace, &Workspace::documentsChanged, this, &DocumentTabs::follow);
    // A tab change runs show only when the user made it: not while follow() fills the tabs, not
    // for an index without a slot, not for the document already current, and not before
    // setActions().
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        const int number = slotOf(index);
        if (m_filling || number == 0 || number == m_workspace.currentNumber() || !m_show)
            return;
        m_show(number);
        emit acted();
        // Whatever the command left shown, the tabs show it.
        follow();
    });
    // Unlike a show, a close does not call follow() here; the tabs change when the workspace
    // reports its documents changed.
    connect(this, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (const int number = slotOf(index); number != 0 && m_close) {
            m_close(number);
            emit acted();
        }
    });
}

void DocumentTabs::setActions(std::function<void(int)> show, std::function<void(int)> close)
{
    m_show = std::move(show);
    m_close = std::move(close);
}

int DocumentTabs::slotOf(int index) const
{
    // Index -1 (no tab, as tabAt() gives off the tabs) or one past the map gives 0, which every
    // caller treats as no slot.
    return index >= 0 && index < static_cast<int>(m_slots.size()) ? m_slots[index] : 0;
}

QString DocumentTabs::caption(const QString& name, bool changed)
{
    // Only the last part of the name shows, e.g. "site/index.html" when changed gives "*
    // index.html"; the full name goes in the tool tip.
    const QString file = QFileInfo(name).fileName();
    return changed ? QStringLiteral("* ") + file : file;
}

void DocumentTabs::follow()
{
    // Removing, adding and selecting tabs below all fire currentChanged; the flag makes that
    // handler return without running show.
    m_filling = true;
    std::vector<int> numbers;
    for (int s = 1; s <= m_workspace.slotCount(); ++s)
        if (m_workspace.slot(s).inUse)
            numbers.push_back(s);
    // Existing tabs are reused and only their count adjusted; every tab's text is then rewritten
    // for the slot now at its index.
    while (count() > static_cast<int>(numbers.size()))
        removeTab(count() - 1);
    while (count() < static_cast<int>(numbers.size()))
        addTab(QString());
    m_slots = numbers;
    for (int i = 0; i < count(); ++i) {
        const DocumentSlot& slot = m_workspace.slot(numbers[i]);
        setTabText(i, caption(slot.name, slot.changed));
        setTabToolTip(i, slot.changed ? slot.name + QStringLiteral(" (changed)") : slot.name);
        // The close button can sit on either side depending on the style, so both sides are
        // checked.
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget* close = tabButton(i, side))
                close->setAccessibleName(QStringLiteral("Close ")
                                         + QFileInfo(slot.name).fileName());
        if (numbers[i] == m_workspace.currentNumber())
            setCurrentIndex(i);
    }
    m_filling = false;
}

void DocumentTabs::mouseReleaseEvent(QMouseEvent* e)
{
    // A middle click on a tab closes its document without selecting it; a middle click off the
    // tabs, and every other button, goes on to QTabBar.
    if (e->button() == Qt::MiddleButton) {
        if (const int number = slotOf(tabAt(e->position().toPoint())); number != 0 && m_close) {
            m_close(number);
            emit acted();
            return;
        }
    }
    QTabBar::mouseReleaseEvent(e);
}

} // namespace pagewick
