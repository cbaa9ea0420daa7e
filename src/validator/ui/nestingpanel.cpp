/*
 * Lists what checkNesting() finds in the editor's text and moves the editor to a finding's tag on
 * request. checkDocument() runs the check over the whole text, hands the findings to
 * FindingsModel, which keeps its own copy for the tree view, and makes the first row current. The
 * editor's textChanged signal only sets a flag that showSummary() adds to the label, so typing
 * never runs the check again. goToFinding() is reached by a double-click or by Enter released on
 * the list, and selects the tag's offset and length in the editor.
 */
#include "validator/ui/nestingpanel.h"

#include "editor/exacttextedit.h"

#include <QAbstractTableModel>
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

// The findings as rows of place and problem. Texts are made only for the rows drawn, so a page
// with a great many findings lists them at once.
class FindingsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { PlaceColumn, ProblemColumn, ColumnCount };

    // Takes the list by value and moves it in. The reset makes the view drop its rows and ask
    // again for counts and data, so any current row is lost.
    void setFindings(QList<NestingFinding> findings)
    {
        beginResetModel();
        m_findings = std::move(findings);
        endResetModel();
    }
    const QList<NestingFinding>& findings() const { return m_findings; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat: only the invisible root has children. The count is capped at INT_MAX
        // because the model API counts rows in int.
        return parent.isValid() ? 0 : int(std::min<qsizetype>(m_findings.size(), INT_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display and tooltip texts are given; every other role, such as decoration, gets an
        // empty value.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const NestingFinding& finding = m_findings[index.row()];
        if (index.column() == PlaceColumn && role == Qt::DisplayRole)
            return QStringLiteral("%1:%2").arg(finding.tag.line).arg(finding.tag.column);
        return findingMessage(finding);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == PlaceColumn ? QStringLiteral("Line:Column") : QStringLiteral("Problem");
    }

private:
    QList<NestingFinding> m_findings;
};

NestingPanel::NestingPanel(ExactTextEdit& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("nestingPanel"));

    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setTextFormat(Qt::PlainText);

    closePanelButton = new QToolButton(this);
    closePanelButton->setObjectName(QStringLiteral("closePanelButton"));
    closePanelButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closePanelButton->setToolTip(QStringLiteral("Close"));
    closePanelButton->setAccessibleName(QStringLiteral("Close"));
    closePanelButton->setAutoRaise(true);
    // Closing only hides the panel. Its findings and flags stay for the next time it is shown.
    connect(closePanelButton, &QToolButton::clicked, this, &QWidget::hide);

    m_model = new FindingsModel(this);
    findingsList = new QTreeView(this);
    findingsList->setObjectName(QStringLiteral("findingsList"));
    findingsList->setAccessibleName(QStringLiteral("Nesting findings"));
    findingsList->setModel(m_model);
    findingsList->setRootIsDecorated(false);
    findingsList->setUniformRowHeights(true);
    findingsList->setAllColumnsShowFocus(true);
    findingsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    findingsList->setSelectionMode(QAbstractItemView::SingleSelection);
    findingsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    findingsList->header()->setStretchLastSection(true);
    // The panel sees the list's key events first, so eventFilter() can handle Enter.
    findingsList->installEventFilter(this);
    connect(findingsList, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { goToFinding(index.row()); });

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 2, 0);
    top->addWidget(summaryLabel, 1);
    top->addWidget(closePanelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(findingsList, 1);

    // Only a flag on the typing path: the findings are refreshed by the command.
    connect(&m_editor, &QPlainTextEdit::textChanged, this, [this] {
        // Only the first change after a check rewrites the label. Before any check there is no
        // summary to mark, and later keystrokes find the flag already set and cost nothing.
        if (m_checked && !m_textChangedSinceCheck) {
            m_textChangedSinceCheck = true;
            showSummary();
        }
    });
}

void NestingPanel::checkDocument()
{
    // The flag is cleared after the new findings are in, so the summary shown below drops the
    // changed-text note.
    m_model->setFindings(checkNesting(m_editor.wholeText()));
    m_checked = true;
    m_textChangedSinceCheck = false;
    // Sized after the reset, from the new rows' place texts.
    findingsList->resizeColumnToContents(FindingsModel::PlaceColumn);
    if (m_model->rowCount() > 0)
        findingsList->setCurrentIndex(m_model->index(0, 0));
    showSummary();
}

const QList<NestingFinding>& NestingPanel::findings() const
{
    return m_model->findings();
}

void NestingPanel::goToFinding(int row)
{
    // Rejects -1 (no current row) and any row beyond the list.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const TagPlace& tag = m_model->findings()[row].tag;
    // selectRange takes int, so offsets past INT_MAX are cut to INT_MAX. For example, offset 10
    // with length 4 selects 10 to 14.
    const auto clamp = [](qsizetype offset) { return int(std::min<qsizetype>(offset, INT_MAX)); };
    m_editor.selectRange(clamp(tag.offset), clamp(tag.offset + tag.length));
    m_editor.ensureCursorVisible();
    m_editor.setFocus(Qt::OtherFocusReason);
}

bool NestingPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter goes to the finding when the key comes up, so that its release lands here and not
    // in the editor, where every key release marks the document changed.
    if (watched == findingsList && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            goToFinding(findingsList->currentIndex().row());
            // The release is consumed, so the view does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NestingPanel::showSummary()
{
    const qsizetype count = m_model->findings().size();
    // Zero, one and many findings each get their own wording; 3 findings give "3 nesting problems
    // found:".
    QString text = count == 0 ? QString(kNoNestingProblemsText)
        : count == 1          ? QStringLiteral("1 nesting problem found:")
                              : QStringLiteral("%1 nesting problems found:").arg(count);
    // Set by the textChanged handler and cleared by checkDocument().
    if (m_textChangedSinceCheck)
        text += QStringLiteral(" (the text has changed since the check; F7 checks it again)");
    summaryLabel->setText(text);
}

} // namespace pagewick
