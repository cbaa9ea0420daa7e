#include "workspace/appsettings.h"
#include "workspace/recentfiles.h"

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
        first.setNavigatorFolder(QStringLiteral("/srv/site"));
        first.setRecentFiles({QStringLiteral("/srv/site/a.htm")});
        first.setWindowGeometry(QByteArray("\x01\x02", 2));
    }
    AppSettings second(ini);
    EXPECT_TRUE(second.syntaxColours());
    EXPECT_FALSE(second.tagListOnSpace());
    EXPECT_EQ(second.navigatorFolder(), QStringLiteral("/srv/site"));
    EXPECT_EQ(second.recentFiles(), QStringList{QStringLiteral("/srv/site/a.htm")});
    EXPECT_EQ(second.windowGeometry(), QByteArray("\x01\x02", 2));
}

} // namespace
} // namespace pagewick
