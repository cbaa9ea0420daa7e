#include "workspace/appsettings.h"

namespace pagewick {

namespace {
const QString kGeometry = QStringLiteral("window/geometry");
const QString kNavigatorFolder = QStringLiteral("navigator/folder");
const QString kSyntaxColours = QStringLiteral("options/syntaxColours");
const QString kTagListOnSpace = QStringLiteral("options/tagListOnSpace");
const QString kRecentFiles = QStringLiteral("recentFiles");
} // namespace

AppSettings::AppSettings()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Pagewick"),
                                             QStringLiteral("Pagewick")))
{
}

AppSettings::AppSettings(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

AppSettings::~AppSettings() = default;

QByteArray AppSettings::windowGeometry() const
{
    return m_settings->value(kGeometry).toByteArray();
}

void AppSettings::setWindowGeometry(const QByteArray& geometry)
{
    m_settings->setValue(kGeometry, geometry);
}

QString AppSettings::navigatorFolder() const
{
    return m_settings->value(kNavigatorFolder).toString();
}

void AppSettings::setNavigatorFolder(const QString& folder)
{
    m_settings->setValue(kNavigatorFolder, folder);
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
