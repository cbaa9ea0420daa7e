/*
 * Shows the page checker's problems under the editor, filtered by severity, and moves the editor
 * to a problem's place on request. ProblemsModel keeps no problems of its own: it holds a
 * reference to the checker's list and, for the current filter, the indices of the problems that
 * pass. On problemsChanged, refresh() rebuilds those indices. The model is reset only when their
 * count or the filter changes; otherwise only the visible rows are drawn again. The summary
 * follows the checker's status, and goToProblem(), reached by a double-click or by Enter released
 * on the list, selects the problem's text in the editor.
 */
#include "validator/ui/problemspanel.h"

#include "editor/exacttextedit.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>

namespace pagewick {

// Info, and any value outside the three cases, falls through to "Info".
QString severityName(ProblemSeverity severity)
{
    switch (severity) {
    case ProblemSeverity::Error:
        return QStringLiteral("Error");
    case ProblemSeverity::Warning:
        return QStringLiteral("Warning");
    case ProblemSeverity::Info:
        break;
    }
    return QStringLiteral("Info");
}

QString problemCountsText(const QList<Problem>& problems)
{
    // Tallies by the severity's numeric value, so the name tables below must list error, warning
    // and note in that same order. Severities with no problems are left out: 2 errors and 1 note
    // give "2 errors, 1 note", and an empty list gives "No problems".
    qsizetype counts[3] = {0, 0, 0};
    for (const Problem& p : problems)
        ++counts[static_cast<int>(p.severity)];
    static const char* const singular[3] = {"error", "warning", "note"};
    static const char* const plural[3] = {"errors", "warnings", "notes"};
    QStringList parts;
    for (int s = 0; s < 3; ++s) {
        if (counts[s] > 0)
            parts << QStringLiteral("%1 %2").arg(counts[s]).arg(
                QLatin1String(counts[s] == 1 ? singular[s] : plural[s]));
    }
    return parts.isEmpty() ? QStringLiteral("No problems") : parts.join(QStringLiteral(", "));
}

// The problems the filter lets through, as rows of severity, place and message: indices into
// the checker's own list, so a key that moves the problems costs the rows one index each, and
// the view is told only that their data changed. Texts are made only for the rows drawn.
class ProblemsModel final : public QAbstractTableModel {
public:
    // m_all refers to the checker's list rather than copying it, so the checker must outlive this
    // model. Every data call reads the list as it stands at that moment.
    ProblemsModel(const QList<Problem>& all, QObject* parent)
        : QAbstractTableModel(parent), m_all(all)
    {
    }

    enum Column { SeverityColumn, PlaceColumn, MessageColumn, ColumnCount };

    // The rows again from the checker's list; true when they were reset (their number
    // changed), false when the same rows only got new data.
    bool update(ProblemsPanel::Filter filter)
    {
        // Keeps the index of each problem that passes. Errors keeps only errors, ErrorsAndWarnings
        // drops notes, and All keeps every problem.
        QList<qsizetype> rows;
        rows.reserve(m_all.size());
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            const ProblemSeverity severity = m_all[i].severity;
            if (filter == ProblemsPanel::Filter::Errors && severity != ProblemSeverity::Error)
                continue;
            if (filter == ProblemsPanel::Filter::ErrorsAndWarnings
                && severity == ProblemSeverity::Info)
                continue;
            rows.append(i);
        }
        // With the same count and the same filter, the indices are swapped in without a reset, so
        // the view keeps its current row and scroll position, and the caller repaints what it
        // needs. For example, 5 problems whose places shift after a key still make 5 rows under
        // All, and update() returns false.
        if (rows.size() == m_rows.size() && filter == m_filter) {
            m_rows = std::move(rows);
            return false;
        }
        // Otherwise the view drops its rows and selection. m_filter is updated inside the reset,
        // so the next comparison uses the new filter.
        beginResetModel();
        m_rows = std::move(rows);
        m_filter = filter;
        endResetModel();
        return true;
    }
    // Rows first to last show new data (telling a view of all rows would cost every row).
    void rowsChanged(int first, int last)
    {
        // An empty range (first greater than last) emits nothing.
        if (first <= last)
            emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    }
    // The problem of a row, or null for a row the list no longer has.
    const Problem* problemAt(int row) const
    {
        // Guards against a checker list that has shrunk since update() last ran.
        if (row < 0 || row >= m_rows.size() || m_rows[row] >= m_all.size())
            return nullptr;
        return &m_all[m_rows[row]];
    }
    QList<Problem> problems() const
    {
        // Copies the shown problems in row order, skipping rows whose problem is gone.
        QList<Problem> out;
        for (int r = 0; r < rowCount(); ++r)
            if (const Problem* p = problemAt(r))
                out.append(*p);
        return out;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Capped at INT_MAX because the model API counts rows in int.
        return parent.isValid() ? 0 : int(std::min<qsizetype>(m_rows.size(), INT_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Problem* problem = index.isValid() ? problemAt(index.row()) : nullptr;
        if (!problem)
            return {};
        const Problem& p = *problem;
        // The severity icon decorates the first column only. With no style set there is no icon.
        if (role == Qt::DecorationRole && index.column() == SeverityColumn) {
            const QStyle::StandardPixmap icon = p.severity == ProblemSeverity::Error
                ? QStyle::SP_MessageBoxCritical
                : p.severity == ProblemSeverity::Warning ? QStyle::SP_MessageBoxWarning
                                                         : QStyle::SP_MessageBoxInformation;
            return m_iconStyle ? m_iconStyle->standardIcon(icon) : QVariant();
        }
        // The severity, place and message texts serve as both display text and tooltip.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        switch (index.column()) {
        case SeverityColumn:
            return severityName(p.severity);
        case PlaceColumn:
            // A problem with a place shows line:column, such as "8:14"; a problem about the whole
            // page shows "page".
            return p.hasPlace() ? QStringLiteral("%1:%2").arg(p.line).arg(p.column)
                                : QStringLiteral("page");
        default:
            return p.message;
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case SeverityColumn:
            return QStringLiteral("Severity");
        case PlaceColumn:
            return QStringLiteral("Line:Column");
        default:
            return QStringLiteral("Problem");
        }
    }

    // Set by the panel to its own style, since the model has no widget to ask.
    QStyle* m_iconStyle = nullptr;

private:
    const QList<Problem>& m_all;
    QList<qsizetype> m_rows;
    // Starts at All; update() compares against it to decide whether a reset is needed.
    ProblemsPanel::Filter m_filter = ProblemsPanel::Filter::All;
};

ProblemsPanel::ProblemsPanel(ExactTextEdit& editor, PageChecker& checker, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_checker(checker)
{
    setObjectName(QStringLiteral("problemsPanel"));

    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setTextFormat(Qt::PlainText);

    severityFilter = new QComboBox(this);
    severityFilter->setObjectName(QStringLiteral("severityFilter"));
    severityFilter->addItem(QStringLiteral("All problems"));
    severityFilter->addItem(QStringLiteral("Errors and warnings"));
    severityFilter->addItem(QStringLiteral("Errors only"));
    severityFilter->setAccessibleName(QStringLiteral("Show"));
    auto* filterLabel = new QLabel(QStringLiteral("&Show:"), this);
    filterLabel->setBuddy(severityFilter);
    // Connected after the items are added: the first addItem() makes index 0 current, and would
    // otherwise call refresh() before the model and the list exist.
    connect(severityFilter, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    closePanelButton = new QToolButton(this);
    closePanelButton->setObjectName(QStringLiteral("closePanelButton"));
    closePanelButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closePanelButton->setToolTip(QStringLiteral("Close"));
    closePanelButton->setAccessibleName(QStringLiteral("Close"));
    closePanelButton->setAutoRaise(true);
    connect(closePanelButton, &QToolButton::clicked, this, &QWidget::hide);

    m_model = new ProblemsModel(m_checker.problems(), this);
    m_model->m_iconStyle = style();
    problemsList = new QTreeView(this);
    problemsList->setObjectName(QStringLiteral("problemsList"));
    problemsList->setAccessibleName(QStringLiteral("Problems"));
    problemsList->setModel(m_model);
    problemsList->setRootIsDecorated(false);
    problemsList->setUniformRowHeights(true);
    problemsList->setAllColumnsShowFocus(true);
    problemsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    problemsList->setSelectionMode(QAbstractItemView::SingleSelection);
    problemsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    problemsList->header()->setStretchLastSection(true);
    // Widths of their own: measured from the rows, they would cost every refresh.
    const QFontMetrics metrics = problemsList->fontMetrics();
    // The severity column fits "Warning" plus its icon and a margin. The place column fits the
    // wider of its header and a five-digit line with a three-digit column. Each gets three average
    // characters of padding.
    const int padding = metrics.averageCharWidth() * 3;
    problemsList->setColumnWidth(ProblemsModel::SeverityColumn,
                                 metrics.horizontalAdvance(QStringLiteral("Warning"))
                                     + problemsList->iconSize().width() + metrics.height()
                                     + padding);
    problemsList->setColumnWidth(ProblemsModel::PlaceColumn,
                                 std::max(metrics.horizontalAdvance(QStringLiteral("Line:Column")),
                                          metrics.horizontalAdvance(QStringLiteral("00000:000")))
                                     + padding);
    // The panel sees the list's key events first, so eventFilter() can handle Enter.
    problemsList->installEventFilter(this);
    connect(problemsList, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { goToProblem(index.row()); });

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 2, 0);
    top->addWidget(summaryLabel, 1);
    top->addWidget(filterLabel);
    top->addWidget(severityFilter);
    top->addWidget(closePanelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(problemsList, 1);

    // The rows are indices into the checker's list: they follow it at once, shown or not.
    connect(&m_checker, &PageChecker::problemsChanged, this, &ProblemsPanel::refresh);
    // Status changes alter only the label, not the rows.
    connect(&m_checker, &PageChecker::statusChanged, this, &ProblemsPanel::showSummary);
    // Fills the list and the summary once from what the checker already has.
    refresh();
}

void ProblemsPanel::setFilter(Filter filter)
{
    // The filter's numeric value is the combo index. When that index changes, the combo's signal
    // runs refresh().
    severityFilter->setCurrentIndex(static_cast<int>(filter));
}

ProblemsPanel::Filter ProblemsPanel::filter() const
{
    // Clamped so that an index of -1 (no current item) reads as the first entry, all problems.
    return static_cast<Filter>(std::clamp(severityFilter->currentIndex(), 0, 2));
}

QList<Problem> ProblemsPanel::shownProblems() const
{
    return m_model->problems();
}

void ProblemsPanel::refresh()
{
    // The row the user stands on stays current where the list still has it.
    const int current = problemsList->currentIndex().row();
    // The row count before the update. In the branch without a reset, it equals the new count.
    const int rows = m_model->rowCount();
    if (m_model->update(filter())) {
        // After a reset the view has no current row, so the old row number is clamped into the new
        // list: row 7 with 4 rows left becomes row 3, and -1 becomes 0.
        if (m_model->rowCount() > 0)
            problemsList->setCurrentIndex(
                m_model->index(std::clamp(current, 0, m_model->rowCount() - 1), 0));
    } else if (rows > 0) {
        // The same rows, moved: only those in view are drawn again.
        const QModelIndex top = problemsList->indexAt(QPoint(0, 0));
        // An invalid index, as when the rows end above the viewport's bottom, widens the range to
        // the first or the last row.
        const QModelIndex bottom
            = problemsList->indexAt(QPoint(0, problemsList->viewport()->height() - 1));
        m_model->rowsChanged(top.isValid() ? top.row() : 0,
                             bottom.isValid() ? bottom.row() : rows - 1);
    }
    showSummary();
}

void ProblemsPanel::goToProblem(int row)
{
    const Problem* p = m_model->problemAt(row);
    // A problem with no place, shown as "page", has nothing to select.
    if (!p || !p->hasPlace())
        return;
    // selectRange takes int, so offsets past INT_MAX are cut to INT_MAX.
    const auto clamp = [](qsizetype offset) { return int(std::min<qsizetype>(offset, INT_MAX)); };
    m_editor.selectRange(clamp(p->offset), clamp(p->offset + p->length));
    m_editor.ensureCursorVisible();
    m_editor.setFocus(Qt::OtherFocusReason);
}

bool ProblemsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter goes to the problem when the key comes up, so that its release lands here and not
    // in the editor, where every key release marks the document changed.
    if (watched == problemsList && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            goToProblem(problemsList->currentIndex().row());
            // The release is consumed, so the view does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProblemsPanel::showSummary()
{
    // The counts cover every problem the checker has, including those the filter hides.
    QString text = problemCountsText(m_checker.problems());
    switch (m_checker.status()) {
    case PageChecker::Status::Current:
        break;
    case PageChecker::Status::Waiting:
        text += QStringLiteral(" (checked again after a pause in typing)");
        break;
    case PageChecker::Status::Checking:
        text += QStringLiteral(" (checking…)");
        break;
    case PageChecker::Status::OnDemand:
        text += QStringLiteral(" (the page is checked when asked: F7)");
        break;
    case PageChecker::Status::Failed:
        // A failure replaces the counts with the reason the checker reports.
        text = QStringLiteral("Tidy could not check the page: %1").arg(m_checker.failure());
        break;
    }
    summaryLabel->setText(text);
}

} // namespace pagewick
