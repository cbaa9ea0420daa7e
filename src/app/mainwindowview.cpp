// The editing view's commands and options: thin handlers over EditorView, the element path in
// the status bar, and the Preferences dialog built from the options table.

#include "app/mainwindow.h"

#include "app/preferencesdialog.h"
#include "editor/editorview.h"
#include "editor/editorwindow.h"
#include "editor/elementpathlabel.h"
#include "workspace/appsettings.h"

#include <QAction>
#include <QStatusBar>

namespace pagewick {

namespace {

// The View menu's switches, each showing an option.
struct OptionCommand {
    // The option that the View menu switch shows.
    Option option;
    const char* command;
};
// Each entry pairs an option with the key of its checkable action in m_actions. buildView and
// setOptionValue walk this table so that the menu ticks match the options. An option not listed
// here has no tick to update.
constexpr OptionCommand kOptionCommands[] = {
    {Option::LineNumbers, "lineNumbers"},       {Option::WordWrap, "wordWrap"},
    {Option::ShowWhiteSpace, "showWhiteSpace"}, {Option::SyntaxColours, "syntaxColours"},
    {Option::TagListOnSpace, "tagListOnSpace"},
};

} // namespace

// Makes the editor view over the editor control and adds its element path to the status bar with
// stretch 1, so it takes the spare width. Then it ticks each listed switch from optionValue. The
// view must exist before the loop, because optionValue asks it for most options.
void MainWindow::buildView()
{
    m_view = new EditorView(m_editor->editor);
    statusBar()->addWidget(m_view->elementPathLabel(), 1);
    for (const OptionCommand& c : kOptionCommands)
        m_actions.value(QLatin1String(c.command))->setChecked(optionValue(c.option) != 0);
}

// The view does not hold two of the options. Syntax colours are read back from their own action's
// tick, and the tag list comes from tagListOnSpace, each as 0 or 1. Every other option comes from
// m_view.
int MainWindow::optionValue(Option option) const
{
    if (option == Option::SyntaxColours)
        return command(QStringLiteral("syntaxColours"))->isChecked() ? 1 : 0;
    if (option == Option::TagListOnSpace)
        return tagListOnSpace() ? 1 : 0;
    return m_view->option(option);
}

// Bounds the value first, so the view, the menu tick and the settings all receive the same number.
// It ticks the matching switch if there is one. It writes the settings only when settings exist
// and the stored value differs.
void MainWindow::setOptionValue(Option option, int value)
{
    value = boundedOptionValue(option, value);
    if (option == Option::SyntaxColours)
        setSyntaxColours(value != 0);
    else
        m_view->setOption(option, value);
    for (const OptionCommand& c : kOptionCommands)
        if (c.option == option)
            m_actions.value(QLatin1String(c.command))->setChecked(value != 0);
    if (m_settings && m_settings->option(option) != value)
        m_settings->setOption(option, value);
}

void MainWindow::toggleLineNumbers()
{
    // The action's tick is read as the new state and passed on as 0 or 1.
    setOptionValue(Option::LineNumbers, command(QStringLiteral("lineNumbers"))->isChecked());
}

void MainWindow::toggleWordWrap()
{
    setOptionValue(Option::WordWrap, command(QStringLiteral("wordWrap"))->isChecked());
}

void MainWindow::toggleWhiteSpace()
{
    setOptionValue(Option::ShowWhiteSpace, command(QStringLiteral("showWhiteSpace"))->isChecked());
}

void MainWindow::zoomIn()
{
    m_view->zoom(1);
}

void MainWindow::zoomOut()
{
    m_view->zoom(-1);
}

void MainWindow::normalSize()
{
    m_view->resetZoom();
}

void MainWindow::goToMatchingTag()
{
    m_view->goToMatchingTag();
}

void MainWindow::selectElement()
{
    m_view->selectElement();
}

// Fills the dialog with the current value of every option in the table. On OK, only the options
// whose value changed are set, so unchanged options cause no view updates or settings writes. On
// Cancel, nothing changes.
void MainWindow::openPreferences()
{
    PreferencesDialog::Values values;
    for (const OptionRow& row : optionTable())
        values[row.option] = optionValue(row.option);
    PreferencesDialog dialog(values, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const auto& [option, value] : dialog.values())
        if (value != optionValue(option))
            setOptionValue(option, value);
}

} // namespace pagewick
