#pragma once
// The list of recently opened or saved files: most recent first, no duplicates, at most
// kLimit paths.

#include <QStringList>

namespace pagewick {

class RecentFiles {
public:
    static constexpr int kLimit = 10;

    QStringList paths() const { return m_paths; }
    // Replaces the list (as read back from the settings), dropping duplicates, empty entries
    // and anything past the limit.
    void setPaths(const QStringList& paths);
    // A file was opened or saved: it goes to the top.
    void add(const QString& path);
    void remove(const QString& path);

private:
    QStringList m_paths;
};

} // namespace pagewick
