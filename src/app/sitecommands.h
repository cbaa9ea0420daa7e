#pragma once
// The Tools menu's commands over a whole site: Check links, Find in files and Replace in files,
// in a panel under the edit control (made at the first of them), over the navigator's folder,
// or the current document's when the navigator is hidden.

#include <QString>

#include <memory>

namespace pagewick {

class ChildWindowLayout;
class DocumentFiles;
class EditorWindow;
class MarkupTarget;
class NavigatorWindow;
class SitePanel;
class Workspace;
class WorkspaceDocuments;

class SiteCommands {
public:
    SiteCommands(Workspace& workspace, DocumentFiles& files, EditorWindow& editor,
                 MarkupTarget& target, NavigatorWindow& navigator, const ChildWindowLayout& layout);
    ~SiteCommands();

    void checkLinks();
    void findInFiles();
    void replaceInFiles();

    SitePanel* sitePanel() const { return m_panel; }

private:
    SitePanel& panel();
    QString folder() const;

    Workspace& m_workspace;
    DocumentFiles& m_files;
    EditorWindow& m_editor;
    MarkupTarget& m_target;
    NavigatorWindow& m_navigator;
    const ChildWindowLayout& m_layout;
    std::unique_ptr<WorkspaceDocuments> m_documents;
    SitePanel* m_panel = nullptr; // owned by the editor window once made
};

} // namespace pagewick
