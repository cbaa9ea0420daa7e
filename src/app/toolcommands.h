#pragma once
// The Tools menu's commands over the whole document: Validate, Check nesting (a panel under
// the edit control, made at the first check) and Text to Html.

#include "platform/services.h"

class QWidget;

namespace pagewick {

class EditorWindow;
class MarkupTarget;
class NestingPanel;
class Workspace;

class ToolCommands {
public:
    // dialogParent is the parent of the dialogs.
    ToolCommands(Services services, EditorWindow& editor, Workspace& workspace,
                 MarkupTarget& target, QWidget& dialogParent);

    void validate();
    void checkNesting();
    void textToHtml();

    NestingPanel* nestingPanel() const { return m_nestingPanel; }

private:
    Services m_services;
    EditorWindow& m_editor;
    Workspace& m_workspace;
    MarkupTarget& m_target;
    QWidget& m_dialogParent;
    NestingPanel* m_nestingPanel = nullptr; // made at the first nesting check
};

} // namespace pagewick
