#pragma once
// The File menu's Recent files: every file opened or saved goes to the top of the list, which
// the settings keep between runs when there are any. Picking an entry opens its file, or, when
// the file is gone, takes it off the list and says so.

#include "workspace/recentfiles.h"

#include <QObject>

class QMenu;

namespace pagewick {

class AppSettings;
class DocumentFiles;
class MessageBox;

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(QMenu* menu, DocumentFiles& files, MessageBox& messages, QObject* parent);

    // Starts from the list settings hold and keeps every change in them; settings must
    // outlive the menu.
    void useSettings(AppSettings& settings);
    // A file was opened or saved: it goes to the top.
    void add(const QString& path);
    // A path of the list: opened, or, when it is gone, taken off the list.
    void open(const QString& path);

    QStringList paths() const { return m_recent.paths(); }

private:
    void keep();
    void fill();

    QMenu* m_menu;
    DocumentFiles& m_files;
    MessageBox& m_messages;
    AppSettings* m_settings = nullptr;
    RecentFiles m_recent;
};

} // namespace pagewick
