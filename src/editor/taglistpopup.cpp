/*
 * Builds the modal, borderless tag list: the tag templates in a list with yellow paper and blue
 * text, sized from twips, with the first entry current. An event filter on the list and its
 * viewport turns Enter into insertion, and Space or a right click into rejection. Insertion, from
 * Enter or a double-click, hands the current entry to the target as a snippet in the tag colour,
 * marks the target changed, then accepts. The list's letter search is replaced so typed letters
 * also match after each entry's first character.
 */
#include "editor/taglistpopup.h"

#include "editor/markuptarget.h"
#include "markup/tagtemplates.h"
#include "platform/qt/windowgeometry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace pagewick {

namespace {

// Every entry starts with "<", so the letters typed to find an entry are matched after it
// ("t" finds "<table"); typing the "<" as well works too.
class TagList : public QListWidget {
public:
    using QListWidget::QListWidget;

    void keyboardSearch(const QString& search) override
    {
        // Letters typed within the platform's keyboard input interval add up to one search; a
        // longer pause starts a new one.
        if (!m_sinceTyped.isValid()
            || m_sinceTyped.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_sinceTyped.start();
        m_typed += search;
        // The same letter again steps to the next entry that starts with it.
        const bool stepping = m_typed.size() > 1 && m_typed.count(m_typed.at(0)) == m_typed.size();
        const QString wanted = stepping ? m_typed.left(1) : m_typed;
        const int rows = count();
        // A one-letter search starts past the current row so it moves on; a longer one starts at
        // it, so an entry already found still matches as letters are added. qMax turns a current
        // row of -1 into 0.
        const int start = qMax(currentRow(), 0) + (stepping || wanted.size() == 1 ? 1 : 0);
        for (int i = 0; i < rows; ++i) {
            const int row = (start + i) % rows;
            const QString entry = item(row)->text();
            // Example: "t" does not start "<table", but "table" after the first character does.
            if (entry.startsWith(wanted, Qt::CaseInsensitive)
                || entry.mid(1).startsWith(wanted, Qt::CaseInsensitive)) {
                setCurrentRow(row);
                return;
            }
        }
    }

private:
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};

} // namespace

TagListPopup::TagListPopup(MarkupTarget& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_target(target)
{
    setObjectName(QStringLiteral("tagListPopup"));
    // No caption bar shows it; the title names the window to the desktop.
    setWindowTitle(QStringLiteral("Tag list"));
    setModal(true);

    m_list = new TagList(this);
    m_list->setObjectName(QStringLiteral("tagList"));
    m_list->addItems(tagTemplates());
    m_list->setToolTip(QStringLiteral("Everything you need is here.."));
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    m_list->setPalette(palette);
    m_list->setCurrentRow(0);
    m_list->installEventFilter(this);
    // Mouse presses land on the viewport, not on the list itself, so the right click is caught
    // there.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TagListPopup::insertSelected);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFixedSize(twipsToPixels(2445, this), twipsToPixels(2040, this));
    m_list->setFocus();
}

void TagListPopup::placeFor(const QWidget* window)
{
    const QScreen* screen = window->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QSize outer = window->frameGeometry().size();
    move(origin + QPoint(outer.width() / 2, outer.height() / 2));
}

bool TagListPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            insertSelected();
            // Returning true keeps the key from the list, so it neither moves the selection nor
            // starts a search.
            return true;
        case Qt::Key_Space:
            reject();
            return true;
        default:
            break;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TagListPopup::insertSelected()
{
    const QListWidgetItem* item = m_list->currentItem();
    // With no current entry nothing is inserted and the popup stays open.
    if (!item)
        return;
    m_target.insertSnippet(item->text(), kTagColor);
    m_target.markChanged();
    accept();
}

} // namespace pagewick
