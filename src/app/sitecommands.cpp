/*
 * Runs the three site-wide tools through a single SitePanel that panel() creates on first use,
 * along with the WorkspaceDocuments it reads from. Each command passes the panel the folder chosen
 * by folder().
 */
#include "app/sitecommands.h"

#include "app/childwindowlayout.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "site/opendocuments.h"
#include "site/ui/sitepanel.h"
#include "workspace/workspace.h"

#include <QFileInfo>

namespace pagewick {

SiteCommands::SiteCommands(Workspace& workspace, DocumentFiles& files, EditorWindow& editor,
                           MarkupTarget& target, NavigatorWindow& navigator,
                           const ChildWindowLayout& layout)
    : m_workspace(workspace), m_files(files), m_editor(editor), m_target(target),
      m_navigator(navigator), m_layout(layout)
{
}

SiteCommands::~SiteCommands() = default;

SitePanel& SiteCommands::panel()
{
    if (!m_panel) {
        // Created once, and every later command reuses the same documents and panel; m_documents
        // stays owned here while the panel goes to the editor window.
        m_documents = std::make_unique<WorkspaceDocuments>(m_workspace, m_files);
        m_panel = new SitePanel(*m_documents, *m_editor.editor, m_target);
        m_editor.setBottomPanel(m_panel);
    }
    return *m_panel;
}

QString SiteCommands::folder() const
{
    const QString name = m_workspace.current().name;
    // With the navigator hidden, an absolute document name gives its own folder, e.g.
    // "/site/a/index.html" gives "/site/a"; a relative name, or a shown navigator, falls back to
    // the navigator's folder.
    if (!m_layout.navigatorVisible() && QFileInfo(name).isAbsolute())
        return QFileInfo(name).absolutePath();
    return m_navigator.currentFolder();
}

void SiteCommands::checkLinks()
{
    panel().checkLinks(folder());
}

void SiteCommands::findInFiles()
{
    panel().showFind(folder());
}

void SiteCommands::replaceInFiles()
{
    panel().showReplace(folder());
}

} // namespace pagewick
