#pragma once
// The main window's two child windows side by side in its multiple-document area: the
// navigator on the left, a quarter of the width, and the editor window right of it, a gap
// between them. The Navigator command hides the navigator (the editor window takes its
// place) and shows it again. Until the user first presses a key or a mouse button, the
// start-up layout follows the window to its final size (maximising, the window manager's
// first placement); after that a resize leaves the windows alone while the navigator shows.
// The user drags the gap between the two windows to make the navigator wider or narrower;
// the width stays for the rest of the run, the navigator hidden and shown again included.

#include <QObject>

class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace pagewick {

class EditorWindow;
class NavigatorWindow;

class ChildWindowLayout : public QObject {
    Q_OBJECT
public:
    // Puts the area in window's centre, with navigator and editor in it, both hidden until
    // start().
    ChildWindowLayout(QMainWindow& window, NavigatorWindow* navigator, EditorWindow* editor);

    // The check mark of the Navigator command, which follows whether the navigator shows.
    void setNavigatorAction(QAction* action);

    // The start-up layout: the navigator shown, both windows placed and shown.
    void start();
    void toggleNavigator();

    bool navigatorVisible() const { return m_navigatorVisible; }
    QMdiArea* mdiArea() const { return m_mdi; }
    // The strip between the navigator and the editor window that the user drags.
    QWidget* widthHandle() const { return m_handle; }
    // Gives the navigator width pixels (within bounds that leave both windows usable) and
    // lays the editor window beside it; kept for the run.
    void setNavigatorWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showNavigatorLayout();
    void hideNavigatorLayout();
    void onResized();
    void endStartupLayout();
    int px(int twips) const;
    int navigatorWidth() const;
    void placeHandle();

    QMainWindow& m_window;
    QMdiArea* m_mdi = nullptr;
    QMdiSubWindow* m_navigatorSubWindow = nullptr;
    QMdiSubWindow* m_editorSubWindow = nullptr;
    QAction* m_navigatorAction = nullptr;
    bool m_navigatorVisible = true;
    bool m_startupLayoutPending = true;
    QWidget* m_handle = nullptr;
    int m_chosenWidth = 0; // the width the user dragged the navigator to; 0 for a quarter
};

} // namespace pagewick
