#include "workspace/appsettings.h"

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
    dropRetiredKeys();
}

AppSettings::AppSettings(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
    dropRetiredKeys();
}

AppSettings::~AppSettings() = default;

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
