#include "app/childwindowlayout.h"

#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "platform/qt/windowgeometry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pagewick {

namespace {
// The gap between the navigator and the editor window, and the editor's left edge when the
// navigator is hidden.
constexpr int kGapTwips = 100;
} // namespace

ChildWindowLayout::ChildWindowLayout(QMainWindow& window, NavigatorWindow* navigator,
                                     EditorWindow* editor)
    : QObject(&window), m_window(window)
{
    m_mdi = new QMdiArea(&window);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(window.palette().brush(QPalette::Dark));
    window.setCentralWidget(m_mdi);
    m_mdi->viewport()->installEventFilter(this);

    // The navigator has a caption and nothing else: no system menu, no minimise, maximise or
    // close box (the Navigator command shows and hides it), and a fixed frame (below).
    m_navigatorSubWindow = m_mdi->addSubWindow(
        navigator, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_editorSubWindow = m_mdi->addSubWindow(editor, Qt::SubWindow | Qt::FramelessWindowHint);
    m_navigatorSubWindow->setObjectName(QStringLiteral("navigatorSubWindow"));
    m_editorSubWindow->setObjectName(QStringLiteral("editorSubWindow"));
    // Never shown (the frame has no caption bar), the title names the window to screen readers.
    m_editorSubWindow->setWindowTitle(QStringLiteral("Editor"));
    // Start-up lays them out and shows them, once the splash has closed.
    m_navigatorSubWindow->hide();
    m_editorSubWindow->hide();
}

int ChildWindowLayout::px(int twips) const
{
    return twipsToPixels(twips, &m_window);
}

void ChildWindowLayout::setNavigatorAction(QAction* action)
{
    m_navigatorAction = action;
    m_navigatorAction->setChecked(m_navigatorVisible);
}

void ChildWindowLayout::start()
{
    m_navigatorVisible = true;
    if (m_navigatorAction)
        m_navigatorAction->setChecked(true);
    showNavigatorLayout();
    qApp->installEventFilter(this);
}

void ChildWindowLayout::showNavigatorLayout()
{
    const QSize inner = m_mdi->viewport()->size();
    // A fixed size keeps the user from dragging the navigator's frame; only this layout sizes it.
    m_navigatorSubWindow->setFixedSize(inner.width() / 4, inner.height());
    m_navigatorSubWindow->move(0, 0);
    m_navigatorSubWindow->show();
    const int navWidth = m_navigatorSubWindow->width();
    m_editorSubWindow->setGeometry(navWidth + px(kGapTwips), 0,
                                   inner.width() - navWidth - px(kGapTwips), inner.height());
    m_editorSubWindow->show();
}

void ChildWindowLayout::hideNavigatorLayout()
{
    const QSize inner = m_mdi->viewport()->size();
    const int width = m_navigatorSubWindow->width() + m_editorSubWindow->width();
    m_navigatorSubWindow->hide();
    m_editorSubWindow->setGeometry(px(kGapTwips), 0, width, inner.height());
}

void ChildWindowLayout::toggleNavigator()
{
    endStartupLayout();
    if (m_navigatorVisible) {
        hideNavigatorLayout();
        m_navigatorVisible = false;
    } else {
        showNavigatorLayout();
        m_navigatorVisible = true;
    }
    if (m_navigatorAction)
        m_navigatorAction->setChecked(m_navigatorVisible);
}

void ChildWindowLayout::endStartupLayout()
{
    if (!m_startupLayoutPending)
        return;
    m_startupLayoutPending = false;
    qApp->removeEventFilter(this);
}

void ChildWindowLayout::onResized()
{
    if (m_startupLayoutPending) {
        // Until the user first acts, the window is still settling (maximising, the window
        // manager's first placement): the start-up layout follows it to its final size.
        showNavigatorLayout();
        return;
    }
    if (m_navigatorVisible)
        return; // the child windows keep their places and sizes
    const QSize inner = m_mdi->viewport()->size();
    m_navigatorSubWindow->hide();
    // The editor fills the space right of its margin.
    m_editorSubWindow->setGeometry(px(kGapTwips), 0, inner.width() - px(kGapTwips), inner.height());
}

bool ChildWindowLayout::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
        endStartupLayout();
    if (watched == m_mdi->viewport() && e->type() == QEvent::Resize)
        onResized();
    return QObject::eventFilter(watched, e);
}

} // namespace pagewick
