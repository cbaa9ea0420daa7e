/*
 * Holds the paths in a RecentFiles list and rebuilds the menu from it after every change. add and
 * open change the list and then call keep, which copies the paths into the settings once
 * useSettings has supplied them and then calls fill. fill clears the menu and adds one numbered
 * entry per path, each bound to open with its own path.
 */
#include "app/recentfilesmenu.h"

#include "platform/services.h"
#include "workspace/appsettings.h"
#include "workspace/documentfiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace pagewick {

RecentFilesMenu::RecentFilesMenu(QMenu* menu, DocumentFiles& files, MessageBox& messages,
                                 QObject* parent)
    : QObject(parent), m_menu(menu), m_files(files), m_messages(messages)
{
    // Filled at once, so the menu has entries (or "(none)") before any settings are given.
    fill();
}

void RecentFilesMenu::useSettings(AppSettings& settings)
{
    m_settings = &settings;
    m_recent.setPaths(settings.recentFiles());
    fill();
}

void RecentFilesMenu::add(const QString& path)
{
    // The list holds the cleaned text, e.g. "C:/site/./a.html" is kept as "C:/site/a.html".
    m_recent.add(QDir::cleanPath(path));
    keep();
}

void RecentFilesMenu::open(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        // The list and menu are updated before the message box, so the stale entry is already gone
        // while it is shown.
        m_recent.remove(path);
        keep();
        m_messages.show(
            QStringLiteral("%1\r\nis no longer there; it is taken off the recent files.").arg(path),
            QStringLiteral("Recent files"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_files.openPath(path);
}

void RecentFilesMenu::keep()
{
    if (m_settings)
        m_settings->setRecentFiles(m_recent.paths());
    fill();
}

void RecentFilesMenu::fill()
{
    // Later, not now: the entry that was picked may be the one whose signal runs this.
    for (QAction* old : m_menu->actions()) {
        m_menu->removeAction(old);
        old->deleteLater();
    }
    const QStringList paths = m_recent.paths();
    if (paths.isEmpty()) {
        QAction* none = m_menu->addAction(QStringLiteral("(none)"));
        none->setObjectName(QStringLiteral("noRecentFiles"));
        none->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        QString number = QString::number(i + 1);
        // Worked through: i = 0 gives "&1", i = 9 gives "1&0", and i = 10 gives "1&1", so entries
        // past the tenth reuse the access keys of their last digit.
        number.insert(number.size() - 1, u'&'); // access keys 1 to 9, and 0 for the tenth
        QString shown = path;
        // A single '&' in a path would otherwise be taken as an access-key mark and not shown.
        shown.replace(u'&', QLatin1String("&&"));
        QAction* entry = m_menu->addAction(number + u' ' + shown);
        entry->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        // The entry's data keeps the raw path, not the escaped caption.
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { open(path); });
    }
}

} // namespace pagewick
