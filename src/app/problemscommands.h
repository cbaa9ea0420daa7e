#pragma once
// The checks of the page while the user types, and the commands over them: the page checker
// (tidy and the nesting check on a worker, after a pause in typing) following every edit of
// the edit control, the Problems panel under the editor (made at its first showing), the
// underlines, the counts in the status bar, Check nesting (F7: shows the panel and checks at
// once, whatever the page's length) and Re-indent.

#include "workspace/options.h"

#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QStatusBar;

namespace pagewick {

class EditorView;
class EditorWindow;
class PageChecker;
class ProblemUnderlines;
class ProblemsPanel;
class Workspace;

class ProblemsCommands : public QObject {
    Q_OBJECT
public:
    ProblemsCommands(EditorWindow& editor, Workspace& workspace, EditorView& view,
                     QStatusBar& statusBar, std::function<int(Option)> option,
                     QObject* parent = nullptr);
    ~ProblemsCommands() override;

    // Shows the Problems panel and checks the page now; the focus goes to the list.
    void checkNesting();
    // Indents every line of the page by its element depth, in the unit the page uses already:
    // one Undo step. A page indented already stays as it is.
    void reindent();

    // Follows the options of the checks and of Re-indent.
    void optionSet(Option option, int value);

    PageChecker& checker() const { return *m_checker; }
    ProblemUnderlines& underlines() const { return *m_underlines; }
    ProblemsPanel* panel() const { return m_panel; } // null until first shown
    QLabel* countsLabel() const { return m_counts; }

signals:
    // Whether Re-indent is offered, each time it changes.
    void reindentOffered(bool offered);

private:
    void applyCheckOption(bool whileTyping);
    void showCounts();

    EditorWindow& m_editor;
    Workspace& m_workspace;
    std::function<int(Option)> m_option;
    std::unique_ptr<PageChecker> m_checker;
    ProblemUnderlines* m_underlines = nullptr;
    ProblemsPanel* m_panel = nullptr;
    QLabel* m_counts = nullptr;
};

} // namespace pagewick
