#pragma once
// The Tools menu's commands over the whole document: Validate and Text to Html. (Check
// nesting lives with the checks made while typing, in ProblemsCommands.)

#include "platform/services.h"

class QWidget;

namespace pagewick {

class EditorWindow;
class MarkupTarget;
class Workspace;

class ToolCommands {
public:
    // dialogParent is the parent of the dialogs.
    ToolCommands(Services services, EditorWindow& editor, Workspace& workspace,
                 MarkupTarget& target, QWidget& dialogParent);

    void validate();
    void textToHtml();

private:
    Services m_services;
    EditorWindow& m_editor;
    Workspace& m_workspace;
    MarkupTarget& m_target;
    QWidget& m_dialogParent;
};

} // namespace pagewick
