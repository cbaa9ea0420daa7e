/*
 * Shows the completion entries in a frameless tool-tip window: a two-column tree view over a table
 * model, with an optional note label under it. showEntries replaces the model's list in one reset,
 * selects the first row, sizes the window from the view's font metrics and places it under the
 * caret, or above it when there is no room below. The editor keeps the focus and steps the
 * selection through moveSelection, and selected() and selectedRow() read back the view's current
 * index. A double click only emits entryChosen.
 */
#include "editor/completionpopup.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace pagewick {

namespace {
// Caps the window's height in rows and sets the page step of moveSelection, which is one less: 11
// rows.
constexpr int kRowsShown = 12;
// Only this many characters of a label count toward the name column's width, so one very long name
// cannot widen the window.
constexpr int kLongestLabelMeasured = 48; // characters; longer labels are cut off
} // namespace

// The entries as two columns, the name and its description; a new list is one reset, so a
// list of thousands costs no more to show than a short one.
class CompletionModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One reset for the whole list, however long, instead of a signal per inserted row.
    void setEntries(const QList<CompletionEntry>& entries)
    {
        beginResetModel();
        m_entries = entries;
        endResetModel();
    }
    const QList<CompletionEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: only the root has rows, so the tree view never shows children.
        return parent.isValid() ? 0 : int(m_entries.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A row past the end gives an empty value instead of reading outside the list.
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        const CompletionEntry& entry = m_entries[index.row()];
        // Column 0 shows the label and column 1 the description, and screen readers get the same
        // text; the tooltip shows the description over either column.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return index.column() == 0 ? entry.label : entry.description;
        if (role == Qt::ToolTipRole)
            return entry.description;
        return {};
    }

private:
    QList<CompletionEntry> m_entries;
};

CompletionPopup::CompletionPopup(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("completionPopup"));
    setWindowTitle(QStringLiteral("Completion"));
    // Shown without activation, and with no focus on the frame or the view, so keys keep going to
    // the editor while the list is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);

    m_model = new CompletionModel(this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("completionList"));
    m_view->setAccessibleName(QStringLiteral("Completion list"));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setHeaderHidden(true);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setFrameShape(QFrame::NoFrame);
    // The description column takes whatever width is left after the name column that showEntries
    // sets.
    m_view->header()->setStretchLastSection(true);
    connect(m_view, &QTreeView::doubleClicked, this, [this] { emit entryChosen(); });

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("completionNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setContentsMargins(4, 2, 4, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_note);
}

CompletionPopup::~CompletionPopup() = default;

const QList<CompletionEntry>& CompletionPopup::entries() const
{
    return m_model->entries();
}

int CompletionPopup::selectedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    // -1 when the view has no current index, as with an empty list.
    return current.isValid() ? current.row() : -1;
}

const CompletionEntry* CompletionPopup::selected() const
{
    const int row = selectedRow();
    // The row is checked against the entries, so an index left over from an older list gives
    // nullptr.
    return row >= 0 && row < entries().size() ? &entries()[row] : nullptr;
}

void CompletionPopup::moveSelection(int key)
{
    // An empty list has nothing to move.
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const int page = std::max(kRowsShown - 1, 1);
    // With no selection, the move starts from row 0. For example, Page Down in 30 rows from row 25
    // gives 25 + 11 = 36, which is clamped to row 29.
    int row = std::max(selectedRow(), 0);
    switch (key) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    default:
        return;
    }
    row = std::clamp(row, 0, rows - 1);
    m_view->setCurrentIndex(m_model->index(row, 0));
    m_view->scrollTo(m_view->currentIndex());
}

void CompletionPopup::showEntries(const QList<CompletionEntry>& entries, const QRect& caret,
                                  const QString& note)
{
    // The reset drops the view's current index, so the first row is selected again after it.
    m_model->setEntries(entries);
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_view->setVisible(!entries.isEmpty());
    if (!entries.isEmpty()) {
        m_view->setCurrentIndex(m_model->index(0, 0));
        m_view->scrollToTop();
    }

    // The name column as wide as the longest name among the first entries, the description
    // beside it.
    const QFontMetrics metrics = m_view->fontMetrics();
    // The width of "blockquote" is the floor, even for short names or an empty list. At most the
    // first 400 entries are measured, so a long list costs no more here.
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("blockquote"));
    for (qsizetype i = 0; i < std::min<qsizetype>(entries.size(), 400); ++i)
        nameWidth = std::max(
            nameWidth, metrics.horizontalAdvance(entries[i].label.left(kLongestLabelMeasured)));
    const int gap = metrics.horizontalAdvance(QStringLiteral("MM"));
    m_view->setColumnWidth(0, nameWidth + gap);
    // The name column, an "MM" gap, and room for about 56 average characters of description.
    const int width = nameWidth + gap + metrics.averageCharWidth() * 56;
    const int rowHeight = std::max(m_view->sizeHintForRow(0), metrics.height() + 2);
    const int rows = int(std::min<qsizetype>(entries.size(), kRowsShown));
    // The frame and the layout's margin, a pixel each on either side, and the view's own.
    int height = 4 + (entries.isEmpty() ? 0 : rows * rowHeight + 2 * m_view->frameWidth() + 2);
    if (!note.isEmpty())
        height += m_note->sizeHint().height();
    resize(width, height);

    const QScreen* screen = QGuiApplication::screenAt(caret.center());
    // With no screen under the caret, the room is the window's own rectangle at the caret, which
    // leaves it just below the caret.
    const QRect room = screen ? screen->availableGeometry() : QRect(caret.bottomLeft(), size());
    QPoint at = caret.bottomLeft() + QPoint(0, 1);
    // The window moves above the caret only when it overflows the screen below and fits above;
    // otherwise it stays below, even if cut off.
    if (at.y() + height > room.bottom() && caret.top() - height >= room.top())
        at.setY(caret.top() - height - 1);
    // Keeps the right edge on the screen but never starts left of it, even when the window is
    // wider than the screen.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
    move(at);
    show();
}

} // namespace pagewick
