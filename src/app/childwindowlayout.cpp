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
#include <QMouseEvent>

#include <algorithm>

namespace pagewick {

namespace {
// The gap between the navigator and the editor window, and the editor's left edge when the
// navigator is hidden.
constexpr int kGapTwips = 100;
// The narrowest either window is dragged to.
constexpr int kNarrowestTwips = 1200;

// The strip in the gap: dragging it moves the navigator's right edge.
class WidthHandle : public QWidget {
public:
    WidthHandle(ChildWindowLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout)
    {
        setObjectName(QStringLiteral("navigatorWidthHandle"));
        setCursor(Qt::SplitHCursor);
        setToolTip(QStringLiteral("Drag to make the navigator wider or narrower"));
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(e);
        m_grab = e->position().toPoint().x();
        m_dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_dragging)
            m_layout.setNavigatorWidth(mapToParent(e->position().toPoint()).x() - m_grab);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_dragging && e->button() == Qt::LeftButton) {
            m_layout.setNavigatorWidth(mapToParent(e->position().toPoint()).x() - m_grab);
            m_dragging = false;
        }
    }

private:
    ChildWindowLayout& m_layout;
    int m_grab = 0;
    bool m_dragging = false;
};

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
    m_handle = new WidthHandle(*this, m_mdi->viewport());
    m_handle->hide();
}

int ChildWindowLayout::navigatorWidth() const
{
    const int inner = m_mdi->viewport()->width();
    if (m_chosenWidth <= 0)
        return inner / 4;
    return std::max(std::min(m_chosenWidth, inner - px(kNarrowestTwips) - px(kGapTwips)),
                    std::min(px(kNarrowestTwips), inner / 4));
}

void ChildWindowLayout::setNavigatorWidth(int width)
{
    endStartupLayout();
    m_chosenWidth = std::max(width, 1);
    m_chosenWidth = navigatorWidth();
    if (m_navigatorVisible)
        showNavigatorLayout();
}

void ChildWindowLayout::placeHandle()
{
    if (!m_navigatorVisible || m_navigatorSubWindow->isHidden()) {
        m_handle->hide();
        return;
    }
    const int left = m_navigatorSubWindow->geometry().right() + 1;
    m_handle->setGeometry(left, 0, m_editorSubWindow->x() - left, m_mdi->viewport()->height());
    m_handle->show();
    m_handle->raise();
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
    m_navigatorSubWindow->setFixedSize(navigatorWidth(), inner.height());
    m_navigatorSubWindow->move(0, 0);
    m_navigatorSubWindow->show();
    const int navWidth = m_navigatorSubWindow->width();
    m_editorSubWindow->setGeometry(navWidth + px(kGapTwips), 0,
                                   inner.width() - navWidth - px(kGapTwips), inner.height());
    m_editorSubWindow->show();
    placeHandle();
}

void ChildWindowLayout::hideNavigatorLayout()
{
    const QSize inner = m_mdi->viewport()->size();
    const int width = m_navigatorSubWindow->width() + m_editorSubWindow->width();
    m_navigatorSubWindow->hide();
    m_editorSubWindow->setGeometry(px(kGapTwips), 0, width, inner.height());
    placeHandle();
}

void ChildWindowLayout::toggleNavigator()
{
    endStartupLayout();
    if (m_navigatorVisible) {
        m_navigatorVisible = false;
        hideNavigatorLayout();
    } else {
        m_navigatorVisible = true;
        showNavigatorLayout();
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
