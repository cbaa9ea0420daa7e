#pragma once
// A tab for each open document, above the editor, in the order of the workspace's slots; a
// changed document's tab is marked. The tabs only show the workspace and hand the user's
// clicks on: a click asks to show that document, a middle click or the tab's close button
// asks to close it. They follow the workspace's signals and never change it themselves.

#include <QTabBar>

#include <functional>
#include <vector>

namespace pagewick {

class Workspace;

class DocumentTabs : public QTabBar {
    Q_OBJECT
public:
    DocumentTabs(Workspace& workspace, QWidget* parent = nullptr);

    // What a click and a close request do with the slot number of their tab.
    void setActions(std::function<void(int number)> show, std::function<void(int number)> close);

    // The slot number of tab index, or 0.
    int slotOf(int index) const;
    // The text a tab shows for a document named name.
    static QString caption(const QString& name, bool changed);

    // Builds the tabs anew from the workspace.
    void follow();

signals:
    // The user showed or closed a document through the tabs.
    void acted();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Workspace& m_workspace;
    std::vector<int> m_slots; // the slot number of each tab
    std::function<void(int)> m_show;
    std::function<void(int)> m_close;
    bool m_filling = false;
};

} // namespace pagewick
