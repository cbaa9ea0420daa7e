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

// The problems the filter lets through, as rows of severity, place and message. Texts are made
// only for the rows drawn.
class ProblemsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { SeverityColumn, PlaceColumn, MessageColumn, ColumnCount };

    void setProblems(const QList<Problem>& all, ProblemsPanel::Filter filter)
    {
        beginResetModel();
        m_problems.clear();
        for (const Problem& p : all) {
            if (filter == ProblemsPanel::Filter::Errors && p.severity != ProblemSeverity::Error)
                continue;
            if (filter == ProblemsPanel::Filter::ErrorsAndWarnings
                && p.severity == ProblemSeverity::Info)
                continue;
            m_problems.append(p);
        }
        endResetModel();
    }
    const QList<Problem>& problems() const { return m_problems; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(std::min<qsizetype>(m_problems.size(), INT_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Problem& p = m_problems[index.row()];
        if (role == Qt::DecorationRole && index.column() == SeverityColumn) {
            const QStyle::StandardPixmap icon = p.severity == ProblemSeverity::Error
                ? QStyle::SP_MessageBoxCritical
                : p.severity == ProblemSeverity::Warning ? QStyle::SP_MessageBoxWarning
                                                         : QStyle::SP_MessageBoxInformation;
            return m_iconStyle ? m_iconStyle->standardIcon(icon) : QVariant();
        }
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        switch (index.column()) {
        case SeverityColumn:
            return severityName(p.severity);
        case PlaceColumn:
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

    QStyle* m_iconStyle = nullptr;

private:
    QList<Problem> m_problems;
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
    connect(severityFilter, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    closePanelButton = new QToolButton(this);
    closePanelButton->setObjectName(QStringLiteral("closePanelButton"));
    closePanelButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closePanelButton->setToolTip(QStringLiteral("Close"));
    closePanelButton->setAccessibleName(QStringLiteral("Close"));
    closePanelButton->setAutoRaise(true);
    connect(closePanelButton, &QToolButton::clicked, this, &QWidget::hide);

    m_model = new ProblemsModel(this);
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

    // While hidden the panel does nothing at each edit; it catches up when shown.
    connect(&m_checker, &PageChecker::problemsChanged, this, [this] {
        if (isVisible())
            refresh();
    });
    connect(&m_checker, &PageChecker::statusChanged, this, [this] {
        if (isVisible())
            showSummary();
    });
    refresh();
}

void ProblemsPanel::setFilter(Filter filter)
{
    severityFilter->setCurrentIndex(static_cast<int>(filter));
}

ProblemsPanel::Filter ProblemsPanel::filter() const
{
    return static_cast<Filter>(std::clamp(severityFilter->currentIndex(), 0, 2));
}

const QList<Problem>& ProblemsPanel::shownProblems() const
{
    return m_model->problems();
}

void ProblemsPanel::refresh()
{
    // The row the user stands on stays current where the list still has it.
    const int current = problemsList->currentIndex().row();
    m_model->setProblems(m_checker.problems(), filter());
    const int rows = m_model->rowCount();
    if (rows > 0)
        problemsList->setCurrentIndex(m_model->index(std::clamp(current, 0, rows - 1), 0));
    problemsList->resizeColumnToContents(ProblemsModel::SeverityColumn);
    problemsList->resizeColumnToContents(ProblemsModel::PlaceColumn);
    showSummary();
}

void ProblemsPanel::showEvent(QShowEvent* event)
{
    refresh();
    QWidget::showEvent(event);
}

void ProblemsPanel::goToProblem(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Problem& p = m_model->problems()[row];
    if (!p.hasPlace())
        return;
    const auto clamp = [](qsizetype offset) { return int(std::min<qsizetype>(offset, INT_MAX)); };
    m_editor.selectRange(clamp(p.offset), clamp(p.offset + p.length));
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
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProblemsPanel::showSummary()
{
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
        text = QStringLiteral("Tidy could not check the page: %1").arg(m_checker.failure());
        break;
    }
    summaryLabel->setText(text);
}

} // namespace pagewick
