#pragma once
// The Problems panel, under the editor: what the page checker last found in the document
// (tidy's findings and the nesting check's), one row per problem with its severity, its place
// as the status bar counts it and its message. A double-click (or Enter) on a row selects the
// problem's place in the editor. A filter shows every severity, errors and warnings, or errors
// only. The rows follow the checker: moved with the edits, dropped where an edit touched them,
// replaced when a check ends. The panel never changes the document.

#include "validator/pagechecker.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class QTreeView;

namespace pagewick {

class ExactTextEdit;
class ProblemsModel;

// "Error", "Warning", "Info".
QString severityName(ProblemSeverity severity);
// "No problems", "1 error", "2 errors, 1 warning", "3 warnings, 2 notes".
QString problemCountsText(const QList<Problem>& problems);

class ProblemsPanel : public QWidget {
    Q_OBJECT
public:
    ProblemsPanel(ExactTextEdit& editor, PageChecker& checker, QWidget* parent = nullptr);

    enum class Filter { All, ErrorsAndWarnings, Errors };
    void setFilter(Filter filter);
    Filter filter() const;

    // The problems the list shows, in its order.
    QList<Problem> shownProblems() const;

    // Selects the place of the problem in the given row and gives the editor the focus, caret
    // at the end of the place. A problem of the page as a whole has no place: nothing moves.
    void goToProblem(int row);

    QLabel* summaryLabel = nullptr;
    QComboBox* severityFilter = nullptr;
    QToolButton* closePanelButton = nullptr;
    QTreeView* problemsList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void showSummary();

    ExactTextEdit& m_editor;
    PageChecker& m_checker;
    ProblemsModel* m_model = nullptr;
};

} // namespace pagewick
