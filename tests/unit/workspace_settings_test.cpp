#include "workspace/appsettings.h"
#include "workspace/recentfiles.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pagewick {
namespace {

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostTen)
{
    RecentFiles recent;
    for (int i = 1; i <= 12; ++i)
        recent.add(QStringLiteral("/p/%1.htm").arg(i));
    recent.add(QStringLiteral("/p/5.htm"));
    const QStringList paths = recent.paths();
    ASSERT_EQ(paths.size(), RecentFiles::kLimit);
    EXPECT_EQ(paths.first(), QStringLiteral("/p/5.htm"));
    EXPECT_EQ(paths.at(1), QStringLiteral("/p/12.htm"));
    EXPECT_EQ(paths.count(QStringLiteral("/p/5.htm")), 1);
    EXPECT_FALSE(paths.contains(QStringLiteral("/p/2.htm"))) << "the oldest went";

    recent.remove(QStringLiteral("/p/12.htm"));
    EXPECT_FALSE(recent.paths().contains(QStringLiteral("/p/12.htm")));

    recent.setPaths({QStringLiteral("a"), QString(), QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(recent.paths(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(AppSettings, DefaultsAndValuesSurviveARestart)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pagewick.ini"));
    {
        AppSettings first(ini);
        EXPECT_FALSE(first.syntaxColours());
        EXPECT_TRUE(first.tagListOnSpace());
        EXPECT_TRUE(first.recentFiles().isEmpty());
        first.setSyntaxColours(true);
        first.setTagListOnSpace(false);
        first.setRecentFiles({QStringLiteral("/srv/site/a.htm")});
    }
    AppSettings second(ini);
    EXPECT_TRUE(second.syntaxColours());
    EXPECT_FALSE(second.tagListOnSpace());
    EXPECT_EQ(second.recentFiles(), QStringList{QStringLiteral("/srv/site/a.htm")});
}

// Every start is the same start: what earlier versions kept of the window's place and the
// navigator's folder goes, and the options and recent files beside it stay.
TEST(AppSettings, KeepOnlyTheOptionsAndTheRecentFiles)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pagewick.ini"));
    {
        QSettings earlier(ini, QSettings::IniFormat);
        earlier.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x02", 2));
        earlier.setValue(QStringLiteral("navigator/folder"), QStringLiteral("/srv/site"));
        earlier.setValue(QStringLiteral("options/syntaxColours"), true);
        earlier.setValue(QStringLiteral("recentFiles"), QStringList{QStringLiteral("/srv/a.htm")});
    }
    {
        AppSettings settings(ini);
        EXPECT_TRUE(settings.syntaxColours());
        EXPECT_EQ(settings.recentFiles(), QStringList{QStringLiteral("/srv/a.htm")});
    }
    QSettings after(ini, QSettings::IniFormat);
    QStringList keys = after.allKeys();
    keys.sort();
    EXPECT_EQ(
        keys,
        (QStringList{QStringLiteral("options/syntaxColours"), QStringLiteral("recentFiles")}));
}

} // namespace
} // namespace pagewick
