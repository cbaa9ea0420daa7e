/*
 * Maps the workspace's document slots to the clean paths of their files, for the site tools.
 * pathOf decides whether a slot counts and under which path. openTexts and slotOf both let the
 * shown document win and then the highest slot, so both pick the same document when two hold one
 * file. showPage uses slotOf and falls back to opening the file.
 */
#include "site/opendocuments.h"

#include "workspace/documentfiles.h"
#include "workspace/workspace.h"

#include <QFileInfo>

namespace pagewick {

WorkspaceDocuments::WorkspaceDocuments(Workspace& workspace, DocumentFiles& files)
    : m_workspace(workspace), m_files(files)
{
}

std::optional<QString> WorkspaceDocuments::pathOf(int slot) const
{
    const DocumentSlot& document = m_workspace.slot(slot);
    if (!document.inUse)
        return std::nullopt;
    // A name that is not absolute is a default name unless the document has been written this run;
    // a document with such a name has no file in the site.
    if (!QFileInfo(document.name).isAbsolute() && !document.writtenThisRun)
        return std::nullopt;
    return sitePath(m_files.resolve(document.name));
}

OpenTexts WorkspaceDocuments::openTexts() const
{
    OpenTexts texts;
    const int shown = m_workspace.currentNumber();
    // Slots go in from low to high and the shown one after them all, so when two documents hold
    // one file the later insert decides its text: the order slotOf searches in.
    for (int slot = 1; slot <= m_workspace.slotCount(); ++slot) {
        if (slot == shown)
            continue;
        if (const auto path = pathOf(slot))
            texts.insert(*path, m_workspace.slot(slot).text);
    }
    if (shown >= 1) {
        if (const auto path = pathOf(shown)) {
            // A copy of its own: were the threads of a run to share the editor's buffer, the
            // next key typed would copy the whole page.
            const QString live = m_workspace.liveText();
            texts.insert(*path, QString(live.constData(), live.size()));
        }
    }
    return texts;
}

std::optional<int> WorkspaceDocuments::slotOf(const QString& path) const
{
    const QString wanted = sitePath(path);
    const int shown = m_workspace.currentNumber();
    if (shown >= 1 && pathOf(shown) == wanted)
        return shown;
    // Searches from the highest slot down, matching openTexts, where the highest slot's text is
    // the one kept.
    for (int slot = m_workspace.slotCount(); slot >= 1; --slot)
        if (pathOf(slot) == wanted)
            return slot;
    return std::nullopt;
}

bool WorkspaceDocuments::showPage(const QString& path)
{
    if (const auto slot = slotOf(path)) {
        if (*slot != m_workspace.currentNumber())
            m_workspace.showDocument(*slot);
        return true;
    }
    return m_files.openPath(sitePath(path));
}

} // namespace pagewick
