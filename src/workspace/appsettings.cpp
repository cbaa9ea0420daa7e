#include "workspace/appsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick {

namespace {
// Groups that earlier versions wrote and nothing reads any more.
const QStringList kRetiredGroups = {QStringLiteral("window"), QStringLiteral("navigator")};
const QString kSyntaxColours = QStringLiteral("options/syntaxColours");
const QString kTagListOnSpace = QStringLiteral("options/tagListOnSpace");
const QString kRecentFiles = QStringLiteral("recentFiles");
} // namespace

AppSettings::AppSettings()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Pagewick"),
                                             QStringLiteral("Pagewick")))
{
    keepPrivate(true);
    dropRetiredKeys();
}

AppSettings::AppSettings(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
    keepPrivate(false);
    dropRetiredKeys();
}

AppSettings::~AppSettings() = default;

void AppSettings::keepPrivate(bool ownFolder)
{
    // The file is there, readable by its owner only, before the first value is written: every
    // later write replaces it with a file of the same permissions.
    const QByteArray file = QFile::encodeName(m_settings->fileName());
    const QString folder = QFileInfo(m_settings->fileName()).absolutePath();
    QDir().mkpath(folder);
    if (ownFolder)
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    const int fd
        = ::open(file.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0)
        ::close(fd);
    ::chmod(file.constData(), 0600); // a file left by an earlier version may be open to others
}

void AppSettings::dropRetiredKeys()
{
    for (const QString& group : kRetiredGroups)
        m_settings->remove(group);
}

bool AppSettings::syntaxColours() const
{
    return m_settings->value(kSyntaxColours, false).toBool();
}

void AppSettings::setSyntaxColours(bool on)
{
    m_settings->setValue(kSyntaxColours, on);
}

bool AppSettings::tagListOnSpace() const
{
    return m_settings->value(kTagListOnSpace, true).toBool();
}

void AppSettings::setTagListOnSpace(bool on)
{
    m_settings->setValue(kTagListOnSpace, on);
}

QStringList AppSettings::recentFiles() const
{
    return m_settings->value(kRecentFiles).toStringList();
}

void AppSettings::setRecentFiles(const QStringList& paths)
{
    m_settings->setValue(kRecentFiles, paths);
}

void AppSettings::sync()
{
    m_settings->sync();
}

} // namespace pagewick
