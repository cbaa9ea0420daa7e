#pragma once
// What the program remembers between runs: the window's place, the navigator's folder, the
// options of the Tools menu and the recent files. Everything else starts afresh every run.
// The settings file (it lists the recent files) is readable by its owner only (0600), and the
// folder made for it (0700) too.

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace pagewick {

class AppSettings {
public:
    // The user's own settings file (the platform's usual place for "Pagewick").
    AppSettings();
    // A settings file of the caller's choosing; tests keep theirs in a temporary folder.
    explicit AppSettings(const QString& iniPath);
    ~AppSettings();

    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);
    QString navigatorFolder() const;
    void setNavigatorFolder(const QString& folder);
    bool syntaxColours() const; // off until the user turns them on
    void setSyntaxColours(bool on);
    bool tagListOnSpace() const; // on until the user turns it off
    void setTagListOnSpace(bool on);
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& paths);

    // Writes pending changes to disk now.
    void sync();

private:
    void keepPrivate(bool ownFolder);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace pagewick
