#pragma once
// What the program remembers between runs: the options of the Tools menu and the recent
// files. Everything else starts afresh every run; the window opens maximised and the navigator
// on the current folder every time.
// The settings file (it lists the recent files) is readable by its owner only (0600), and the
// folder made for it (0700) too.

#include "workspace/options.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace pagewick {

class AppSettings {
public:
    // Either constructor drops what earlier versions kept beside the options (the window's
    // place and the navigator's folder), so the file holds only what is read back.
    // The user's own settings file (the platform's usual place for "Pagewick").
    AppSettings();
    // A settings file of the caller's choosing; tests keep theirs in a temporary folder.
    explicit AppSettings(const QString& iniPath);
    ~AppSettings();

    // An option of the table in options.h; a value out of the row's bounds, or none yet, reads
    // as the bounded value or the row's first value.
    int option(Option option) const;
    void setOption(Option option, int value);
    bool isOn(Option option) const { return this->option(option) != 0; }

    bool syntaxColours() const; // off until the user turns them on
    void setSyntaxColours(bool on);
    bool tagListOnSpace() const; // on until the user turns it off
    void setTagListOnSpace(bool on);
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& paths);

    // Writes pending changes to disk now.
    void sync();

private:
    void dropRetiredKeys();
    void keepPrivate(bool ownFolder);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace pagewick
