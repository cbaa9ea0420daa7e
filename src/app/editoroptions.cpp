/*
 * Keeps the two editor options in two checkable actions, which alone hold their state, and writes
 * every change into AppSettings once useSettings() has been called. setActions() must come before
 * everything else, since each method uses the actions. Syntax colours are on exactly while a
 * highlighter exists over the edit control's document.
 */
#include "app/editoroptions.h"

#include "editor/exacttextedit.h"
#include "editor/syntaxhighlighter.h"
#include "workspace/appsettings.h"

#include <QAction>

namespace pagewick {

EditorOptions::EditorOptions(ExactTextEdit& edit) : m_edit(edit) { }

void EditorOptions::setActions(QAction* syntaxColours, QAction* tagListOnSpace)
{
    m_syntaxColours = syntaxColours;
    m_tagListOnSpace = tagListOnSpace;
    // The tag list starts on until settings say otherwise; syntax colours stay unchecked, their
    // default.
    m_tagListOnSpace->setChecked(true);
}

void EditorOptions::useSettings(AppSettings& settings)
{
    m_settings = &settings;
    m_tagListOnSpace->setChecked(settings.tagListOnSpace());
    // Going through setSyntaxColours() makes or removes the highlighter to match the saved flag,
    // not just the check mark.
    setSyntaxColours(settings.syntaxColours());
}

bool EditorOptions::tagListOnSpace() const
{
    return m_tagListOnSpace->isChecked();
}

bool EditorOptions::syntaxColours() const
{
    return m_syntaxColours->isChecked();
}

void EditorOptions::setTagListOnSpace(bool on)
{
    m_tagListOnSpace->setChecked(on);
}

SyntaxHighlighter* EditorOptions::syntaxHighlighter() const
{
    return m_highlighter;
}

void EditorOptions::tagListOnSpaceToggled()
{
    // Before useSettings() a toggle only changes the check mark.
    if (m_settings)
        m_settings->setTagListOnSpace(tagListOnSpace());
}

void EditorOptions::syntaxColoursToggled()
{
    const bool on = m_syntaxColours->isChecked();
    setSyntaxColours(on);
    if (m_settings)
        m_settings->setSyntaxColours(on);
}

// Off means no highlighter at all: the text shows the colours its inserts gave it.
void EditorOptions::setSyntaxColours(bool on)
{
    m_syntaxColours->setChecked(on);
    // The highlighter takes the edit control's palette only when made; deleting it clears the
    // QPointer, so a later switch on makes a new one.
    if (on && !m_highlighter)
        m_highlighter = new SyntaxHighlighter(m_edit.document(), m_edit.palette());
    else if (!on && m_highlighter)
        delete m_highlighter.data();
    // The viewport is repainted so the text's colours change at once.
    m_edit.viewport()->update();
}

} // namespace pagewick
