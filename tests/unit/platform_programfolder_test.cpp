#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pagewick;

TEST(ProgramFolder, AFolderThatCanBeWrittenIsUsedAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.filePath(QStringLiteral("data"));
    EXPECT_EQ(writableProgramFolder(dir.path(), data), dir.path());
    EXPECT_FALSE(QDir(data).exists()) << "nothing is made when it is not needed";
}

TEST(ProgramFolder, OtherwiseTheUsersDataFolderIsMadeAndUsed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A program folder that cannot be written: here one that is not there (folder permissions
    // do not stop root, who runs these tests on the build machine).
    const QString program = dir.filePath(QStringLiteral("no/such/bin"));
    const QString data = dir.filePath(QStringLiteral("home/.local/share/Pagewick"));
    EXPECT_EQ(writableProgramFolder(program, data), data);
    EXPECT_TRUE(QDir(data).exists());

    // When the data folder cannot be made either, the program's folder stays: writing there
    // then fails with a message.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(writableProgramFolder(program, dir.filePath(QStringLiteral("file/Pagewick"))),
              program);
}

TEST(ProgramFolder, InstalledAndBuiltCopiesKeepTheirFilesInTheUsersDataFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    for (const char* folder : {"usr/bin", "usr/share/applications", "work/build/release",
                               "work/build-other", "portable"})
        ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
    QFile entry(root.filePath(QStringLiteral("usr/share/applications/pagewick.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    const QString build = root.filePath(QStringLiteral("work/build"));
    const QString desktop = QStringLiteral("pagewick.desktop");

    struct Case {
        const char* program;
        ProgramPlace place;
    };
    const Case cases[] = {
        {"usr/bin", ProgramPlace::Installed},
        {"work/build/release", ProgramPlace::BuildTree},
        {"work/build", ProgramPlace::BuildTree},
        {"work/build-other", ProgramPlace::Own}, // a name that only starts like the build's
        {"portable", ProgramPlace::Own},
    };
    for (const Case& c : cases) {
        const QString program = root.filePath(QLatin1String(c.program));
        EXPECT_EQ(placeOf(program, build, desktop), c.place) << c.program;
        const QString data = root.filePath(QStringLiteral("home/.local/share/Pagewick"));
        // Every one of these folders can be written; only a copy of the user's own uses it.
        EXPECT_EQ(writableProgramFolder(program, data, c.place),
                  c.place == ProgramPlace::Own ? program : data)
            << c.program;
    }
    EXPECT_EQ(placeOf(root.filePath(QStringLiteral("work/build/release")), QString(), desktop),
              ProgramPlace::Own)
        << "no build folder named";
}
