/*
 * Keeps the recent-files list most recent first, with no duplicate or empty path and at most
 * kLimit entries; setPaths keeps the first kLimit distinct paths in their given order, and add
 * moves a path already listed to the top.
 */
#include "workspace/recentfiles.h"

namespace pagewick {

void RecentFiles::setPaths(const QStringList& paths)
{
    m_paths.clear();
    for (const QString& p : paths)
        if (!p.isEmpty() && !m_paths.contains(p) && m_paths.size() < kLimit)
            m_paths << p;
}

void RecentFiles::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Removing it first means a path opened again moves up instead of appearing twice.
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > kLimit)
        m_paths.removeLast();
}

void RecentFiles::remove(const QString& path)
{
    m_paths.removeAll(path);
}

} // namespace pagewick
