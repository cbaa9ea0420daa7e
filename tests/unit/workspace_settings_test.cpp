#include "workspace/appsettings.h"
#include "workspace/recentfiles.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// A settings file edited by hand, or written by another version, never gives an option a value
// out of its bounds.
TEST(AppSettings, OptionsReadBackWithinTheirBounds)
{
    struct Case {
        QVariant stored;
        int read;
    };
    const Case cases[] = {
        {true, 1}, {false, 0}, {QStringLiteral("true"), 1},   {QStringLiteral("false"), 0}, {0, 0},
        {7, 1},    {-3, 0},    {QStringLiteral("banana"), 1},
    };
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pagewick.ini"));
    for (const Case& c : cases) {
        {
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("options/tagListOnSpace"), c.stored);
        }
        AppSettings settings(ini);
        EXPECT_EQ(settings.option(Option::TagListOnSpace), c.read)
            << c.stored.toString().toStdString();
    }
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

mode_t modeOf(const QString& path)
{
    struct stat st { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// The settings file lists the recent files: it is the owner's alone, from the first write on,
// and a file an earlier version left open to others is closed to them.
TEST(AppSettings, TheFileAndItsFolderAreTheOwnersOnly)
{
    ::umask(022);
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("earlier.ini"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\nrecentFiles=/p/a.htm\n");
    }
    ::chmod(QFile::encodeName(earlier).constData(), 0644);
    {
        AppSettings settings(earlier);
        EXPECT_EQ(modeOf(earlier), mode_t(0600));
        EXPECT_EQ(settings.recentFiles(), QStringList{QStringLiteral("/p/a.htm")});
    }

    // The user's own settings, in a folder of the program's own making.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QString file;
    {
        AppSettings settings;
        settings.setRecentFiles({QStringLiteral("/home/u/private.htm")});
        settings.sync();
        file = dir.filePath(QStringLiteral("config/Pagewick/Pagewick.ini"));
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(modeOf(file), mode_t(0600));
        settings.setRecentFiles({QStringLiteral("/home/u/other.htm")});
    } // written again as it goes
    EXPECT_EQ(modeOf(file), mode_t(0600));
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("config/Pagewick"))), mode_t(0700));
}

} // namespace
} // namespace pagewick
