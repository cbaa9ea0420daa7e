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
const QString kRecentFiles = QStringLiteral("recentFiles");

QString optionKey(Option option)
{
    return QStringLiteral("options/") + QLatin1String(optionRow(option).key);
}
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

int AppSettings::option(Option option) const
{
    const OptionRow& row = optionRow(option);
    const QVariant stored = m_settings->value(optionKey(option));
    // Switches were written as true and false before numbers were kept beside them.
    if (stored.typeId() == QMetaType::Bool || stored.toString() == QLatin1String("true")
        || stored.toString() == QLatin1String("false"))
        return boundedOptionValue(option, stored.toBool() ? 1 : 0);
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    return isNumber ? boundedOptionValue(option, value) : row.first;
}

void AppSettings::setOption(Option option, int value)
{
    const OptionRow& row = optionRow(option);
    value = boundedOptionValue(option, value);
    if (row.minimum == 0 && row.maximum == 1)
        m_settings->setValue(optionKey(option), value != 0);
    else
        m_settings->setValue(optionKey(option), value);
}

bool AppSettings::syntaxColours() const
{
    return isOn(Option::SyntaxColours);
}

void AppSettings::setSyntaxColours(bool on)
{
    setOption(Option::SyntaxColours, on ? 1 : 0);
}

bool AppSettings::tagListOnSpace() const
{
    return isOn(Option::TagListOnSpace);
}

void AppSettings::setTagListOnSpace(bool on)
{
    setOption(Option::TagListOnSpace, on ? 1 : 0);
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
