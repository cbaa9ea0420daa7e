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
