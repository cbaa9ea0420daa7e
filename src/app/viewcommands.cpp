/*
 * Each option lives in one of three holders: EditorOptions for syntax colours and the tag list on
 * space, the EditorView for the options it claims, and a map for the rest. Every change goes
 * through setOptionValue, which bounds the value, stores it in its holder, ticks the matching
 * action, writes it to the settings when they differ, and emits optionChanged only when the value
 * really changed. useSettings loads every table option through that same path. Preferences
 * compares each returned value with the current one, so options left alone are not touched.
 */
#include "app/viewcommands.h"

#include "app/editoroptions.h"
#include "app/preferencesdialog.h"
#include "editor/editorview.h"
#include "editor/elementpathlabel.h"
#include "editor/exacttextedit.h"
#include "workspace/appsettings.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>

namespace pagewick {

ViewCommands::ViewCommands(ExactTextEdit& edit, EditorOptions& options, QStatusBar& statusBar,
                           QWidget& dialogParent)
    : QObject(&dialogParent), m_edit(edit), m_options(options), m_dialogParent(dialogParent),
      m_view(new EditorView(&edit))
{
    // Stretch 1 gives the element path label the status bar's spare width.
    statusBar.addWidget(m_view->elementPathLabel(), 1);
}

void ViewCommands::setActions(QAction* lineNumbers, QAction* wordWrap, QAction* showWhiteSpace)
{
    m_lineNumbers = lineNumbers;
    m_wordWrap = wordWrap;
    m_showWhiteSpace = showWhiteSpace;
    // The check marks are read back from the current values here, so calling this before or after
    // useSettings ends with the same marks.
    for (Option option : {Option::LineNumbers, Option::WordWrap, Option::ShowWhiteSpace})
        actionOf(option)->setChecked(optionValue(option) != 0);
}

QAction* ViewCommands::actionOf(Option option) const
{
    switch (option) {
    case Option::LineNumbers:
        return m_lineNumbers;
    case Option::WordWrap:
        return m_wordWrap;
    case Option::ShowWhiteSpace:
        return m_showWhiteSpace;
    // Options with no menu entry get no action, and setOptionValue then skips ticking one.
    default:
        return nullptr;
    }
}

void ViewCommands::useSettings(AppSettings& settings)
{
    m_settings = &settings;
    // Each stored value passes through setOptionValue, so it is bounded and optionChanged fires
    // where it differs from what the window had. The write back to the settings happens only when
    // bounding changed the stored value.
    for (const OptionRow& row : optionTable())
        setOptionValue(row.option, settings.option(row.option));
}

int ViewCommands::optionValue(Option option) const
{
    if (option == Option::SyntaxColours)
        return m_options.syntaxColours() ? 1 : 0;
    if (option == Option::TagListOnSpace)
        return m_options.tagListOnSpace() ? 1 : 0;
    if (EditorView::isViewOption(option))
        return m_view->option(option);
    const auto other = m_others.find(option);
    // find is used rather than operator[], so reading an option never adds it to the map. An
    // option that was never set takes the first value of its optionRow.
    return other != m_others.end() ? other->second : optionRow(option).first;
}

void ViewCommands::setOptionValue(Option option, int value)
{
    value = boundedOptionValue(option, value);
    // The value is read after bounding and before storing. Setting an option to the value it
    // already has, such as 1 when it is 1, stores it again but emits no signal.
    const int before = optionValue(option);
    if (option == Option::SyntaxColours)
        m_options.setSyntaxColours(value != 0);
    else if (option == Option::TagListOnSpace)
        m_options.setTagListOnSpace(value != 0);
    else if (EditorView::isViewOption(option))
        m_view->setOption(option, value);
    else
        m_others[option] = value;
    if (QAction* action = actionOf(option))
        action->setChecked(value != 0);
    // The settings are written only when they exist and hold something else. Loading from them in
    // useSettings therefore does not write every value back.
    if (m_settings && m_settings->option(option) != value)
        m_settings->setOption(option, value);
    if (value != before)
        emit optionChanged(option, value);
}

void ViewCommands::toggleLineNumbers()
{
    // By the time this runs, the triggered action has already flipped its check mark, so isChecked
    // is the new state, passed on as 1 or 0.
    setOptionValue(Option::LineNumbers, m_lineNumbers->isChecked());
}

void ViewCommands::toggleWordWrap()
{
    setOptionValue(Option::WordWrap, m_wordWrap->isChecked());
}

void ViewCommands::toggleWhiteSpace()
{
    setOptionValue(Option::ShowWhiteSpace, m_showWhiteSpace->isChecked());
}

void ViewCommands::zoomIn()
{
    m_view->zoom(1);
}

void ViewCommands::zoomOut()
{
    m_view->zoom(-1);
}

void ViewCommands::normalSize()
{
    m_view->resetZoom();
}

void ViewCommands::goToMatchingTag()
{
    m_view->goToMatchingTag();
}

void ViewCommands::selectElement()
{
    m_view->selectElement();
}

void ViewCommands::selectAll()
{
    // A line edit counts only when it is inside the dialog parent's widget tree. A focused line
    // edit in another window leaves the selection to the document.
    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        line && m_dialogParent.isAncestorOf(line)) {
        line->selectAll();
        return;
    }
    m_edit.selectAll();
}

void ViewCommands::openPreferences()
{
    PreferencesDialog::Values values;
    for (const OptionRow& row : optionTable())
        values[row.option] = optionValue(row.option);
    PreferencesDialog dialog(values, &m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only values the dialog changed go through setOptionValue, so options left as they were send
    // no signal and cause no write to the settings.
    for (const auto& [option, value] : dialog.values())
        if (value != optionValue(option))
            setOptionValue(option, value);
}

} // namespace pagewick
