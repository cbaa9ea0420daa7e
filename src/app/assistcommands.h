#pragma once
// Writing HTML at the caret: the completion list (Edit > Complete), end tags written for the
// author, a selection wrapped in an element, and File > New HTML5 page. The keys are watched by
// HtmlAssist, outside the edit control; its options are read from the settings at each key.

#include "workspace/options.h"

#include <QString>

#include <functional>

class QWidget;

namespace pagewick {

class EditorWindow;
class HtmlAssist;
class MarkupTarget;
class Workspace;

class AssistCommands {
public:
    // option gives an option's value as the window has it now; statusChanged shows a new
    // document's encoding in the status bar; dialogParent is the parent of the wrap prompt.
    AssistCommands(EditorWindow& editor, Workspace& workspace, MarkupTarget& target,
                   std::function<void()> statusChanged, std::function<int(Option)> option,
                   QWidget& dialogParent);

    void newHtml5Page();
    void complete();
    void wrapInElement();

    HtmlAssist* htmlAssist() const { return m_assist; }

private:
    EditorWindow& m_editor;
    Workspace& m_workspace;
    MarkupTarget& m_target;
    std::function<void()> m_statusChanged;
    QWidget& m_dialogParent;
    HtmlAssist* m_assist; // lives as long as the edit control it watches
    QString m_lastWrap;   // the prompt's answer last time, offered again
};

} // namespace pagewick
