#pragma once
// The panel of the nesting check, under the editor: what checkNesting() finds in the
// document, one row per finding. A double-click (or Enter) on a row selects its tag in the
// editor. The list is filled when the command asks, never while the user types; it only notes
// that the text has changed since. It never changes the document.

#include "validator/nestingcheck.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeView;

namespace pagewick {

class ExactTextEdit;
class FindingsModel;

inline constexpr QLatin1String kNoNestingProblemsText{"No nesting problems found."};

class NestingPanel : public QWidget {
    Q_OBJECT
public:
    explicit NestingPanel(ExactTextEdit& editor, QWidget* parent = nullptr);

    // Checks the editor's whole text now and lists the findings.
    void checkDocument();
    const QList<NestingFinding>& findings() const;

    // Selects the tag of the finding in the given row of the list and gives the editor the
    // focus, caret at the end of the tag.
    void goToFinding(int row);

    QLabel* summaryLabel = nullptr;
    QToolButton* closePanelButton = nullptr;
    QTreeView* findingsList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSummary();

    ExactTextEdit& m_editor;
    FindingsModel* m_model = nullptr;
    bool m_checked = false;
    bool m_textChangedSinceCheck = false;
};

} // namespace pagewick
