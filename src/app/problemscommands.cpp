#include "app/problemscommands.h"

#include "editor/editorview.h"
#include "editor/elementpathlabel.h"
#include "editor/editorwindow.h"
#include "text/textchanges.h"
#include "validator/pagechecker.h"
#include "validator/reindent.h"
#include "validator/ui/problemspanel.h"
#include "validator/ui/problemunderlines.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QStatusBar>
#include <QTreeView>

namespace pagewick {

ProblemsCommands::ProblemsCommands(EditorWindow& editor, Workspace& workspace, EditorView& view,
                                   QStatusBar& statusBar, std::function<int(Option)> option,
                                   QObject* parent)
    : QObject(parent), m_editor(editor), m_workspace(workspace), m_option(std::move(option))
{
    ExactTextEdit* edit = m_editor.editor;
    // The checker reads the edit control's exact text: a character at a time next to an edit,
    // the whole text only when a check starts (and then copies it).
    PageAccess page{
        [edit] { return edit->wholeText(); },
        [edit] { return edit->exactLength(); },
        [edit](qsizetype at) { return edit->textDocument().at(at); },
    };
    m_checker = std::make_unique<PageChecker>(page);
    connect(edit, &ExactTextEdit::exactTextEdited, m_checker.get(), &PageChecker::noteChanges);
    connect(edit, &ExactTextEdit::wholeTextReplaced, m_checker.get(), &PageChecker::textReplaced);

    m_underlines = new ProblemUnderlines(*edit, view.layers(), *m_checker, this);

    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("problemCountsLabel"));
    m_counts->setTextFormat(Qt::PlainText);
    m_counts->setToolTip(
        QStringLiteral("Problems tidy and the nesting check found (F7 lists them)"));
    statusBar.addPermanentWidget(m_counts);
    connect(m_checker.get(), &PageChecker::problemsChanged, this, &ProblemsCommands::showCounts);
    connect(m_checker.get(), &PageChecker::statusChanged, this, &ProblemsCommands::showCounts);

    applyCheckOption(m_option(Option::CheckWhileTyping) != 0);
    showCounts();
}

ProblemsCommands::~ProblemsCommands() = default;

void ProblemsCommands::applyCheckOption(bool whileTyping)
{
    // Off, nothing runs while typing and tidy is left out: F7 checks the nesting when asked,
    // as it did before the page was checked while typing.
    PageCheckOptions options = m_checker->options();
    options.tidy = whileTyping;
    options.nesting = true;
    m_checker->setOptions(options);
    m_checker->setAutomaticLimit(whileTyping ? PageChecker::kAutomaticLimit : 0);
    m_underlines->setShown(true);
    m_counts->setVisible(whileTyping);
}

void ProblemsCommands::optionSet(Option option, int value)
{
    if (option == Option::CheckWhileTyping)
        applyCheckOption(value != 0);
    else if (option == Option::ReindentCommand)
        emit reindentOffered(value != 0);
}

void ProblemsCommands::showCounts()
{
    QString text = problemCountsText(m_checker->problems());
    if (m_checker->status() == PageChecker::Status::Failed)
        text = QStringLiteral("Tidy could not check the page");
    else if (m_checker->status() == PageChecker::Status::OnDemand
             && m_checker->problems().isEmpty())
        text = QStringLiteral("Not checked (F7 checks)"); // a page too long to check while typing
    m_counts->setText(text);
}

// A panel, not a dialog: the user keeps editing beside the problems. The focus goes to the
// list, so the release of the command's key does not reach the editor (whose key releases mark
// the document changed): the check never touches the document.
void ProblemsCommands::checkNesting()
{
    if (!m_panel) {
        m_panel = new ProblemsPanel(*m_editor.editor, *m_checker);
        m_editor.setBottomPanel(m_panel);
    }
    m_panel->show();
    m_checker->checkNow();
    m_panel->problemsList->setFocus(Qt::ShortcutFocusReason);
}

void ProblemsCommands::reindent()
{
    if (m_option(Option::ReindentCommand) == 0)
        return;
    ExactTextEdit* edit = m_editor.editor;
    TextChanges changes;
    {
        const QString text = edit->wholeText();
        changes = pagewick::reindent(text, indentUnitOf(text));
    } // the copy goes before the edits, which would otherwise copy the whole text
    if (changes.isEmpty())
        return;
    edit->makeChanges(changes);
    m_workspace.markChanged(); // one snapshot: one Undo step
}

} // namespace pagewick
