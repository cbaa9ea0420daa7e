#include "workspace/recoveryjournal.h"

#include "workspace/fileio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pagewick {
namespace {

JournalRecord record(const QString& name, const QString& text,
                     TextEncoding encoding = TextEncoding::Windows1252, bool bom = false)
{
    return JournalRecord{name, encoding, bom, text};
}

TEST(JournalFormat, EveryTextComesBackExactly)
{
    const QList<JournalRecord> records = {
        record(QStringLiteral("noname1.htm"), QString()),
        record(QStringLiteral("/home/u/page.htm"), QStringLiteral("<p>\r\n\u00A0caf\u00e9\r</p>\n"),
               TextEncoding::Utf8),
        record(QStringLiteral("odd\nname %41.htm"),
               QStringLiteral("\U0001F600 and a lone ") + QChar(0xD800), TextEncoding::Utf8, true),
    };
    for (const JournalRecord& r : records) {
        const std::optional<JournalRecord> back = decodeJournal(encodeJournal(r));
        ASSERT_TRUE(back) << r.name.toStdString();
        EXPECT_EQ(*back, r) << r.name.toStdString();
    }
}

TEST(JournalFormat, DamagedFilesGiveNothingBack)
{
    const QByteArray good = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("text")));
    QByteArray flipped = good;
    flipped[flipped.size() - 1] = 'X';
    const QList<QPair<const char*, QByteArray>> damaged = {
        {"cut short", good.left(good.size() - 1)},
        {"a changed character", flipped},
        {"no header", QByteArray("text")},
        {"another kind of file", QByteArray("<html>\n\n</html>")},
        {"empty", QByteArray()},
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_FALSE(decodeJournal(bytes).has_value()) << what;
}

struct JournalFixture : ::testing::Test {
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("recovery")); }

    // What a run that was killed leaves behind: a session folder with journal files and no
    // live owner.
    QString plantSession(const QString& name, const QList<QByteArray>& files)
    {
        const QString session = QDir(folder()).filePath(name);
        QDir().mkpath(session);
        int n = 1;
        for (const QByteArray& bytes : files)
            EXPECT_FALSE(writeFileAtomically(
                QDir(session).filePath(QStringLiteral("slot-%1.journal").arg(n++)), bytes));
        return session;
    }
};

TEST_F(JournalFixture, WritesRemovesAndLeavesNothingAfterACleanEnd)
{
    RecoveryJournal journal(folder());
    ASSERT_TRUE(journal.open()) << journal.errorString().toStdString();
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("one")));
    journal.write(2, record(QStringLiteral("b.htm"), QStringLiteral("two")));
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("one, later")));
    journal.waitForWrites();
    EXPECT_TRUE(journal.lastWriteError().isEmpty());

    const ReadResult first = readWholeFile(journal.fileOf(1));
    ASSERT_TRUE(first.bytes);
    EXPECT_EQ(decodeJournal(*first.bytes)->text, QStringLiteral("one, later"));
    EXPECT_TRUE(QFile::exists(journal.fileOf(2)));

    journal.remove(2);
    journal.waitForWrites();
    EXPECT_FALSE(QFile::exists(journal.fileOf(2)));

    journal.clear();
    EXPECT_TRUE(QDir(folder()).isEmpty()) << QDir(folder()).entryList().join(u' ').toStdString();
}

TEST_F(JournalFixture, OffersAnEndedRunsFilesOnceAndKeepsDamagedOnesAside)
{
    const QByteArray good = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("kept")));
    const QString session = plantSession(QStringLiteral("session-old"), {good, good.left(10)});

    RecoveryJournal journal(folder());
    ASSERT_TRUE(journal.open());
    const QList<LeftoverJournal> leftovers = journal.claimLeftovers();
    ASSERT_EQ(leftovers.size(), 2);
    ASSERT_TRUE(leftovers[0].record);
    EXPECT_EQ(leftovers[0].record->text, QStringLiteral("kept"));
    EXPECT_FALSE(leftovers[1].record) << "a file cut short is never a document";

    // While this instance holds them, another instance is not offered the same files.
    RecoveryJournal other(folder());
    ASSERT_TRUE(other.open());
    EXPECT_TRUE(other.claimLeftovers().isEmpty());

    const QString aside = journal.keepAside(leftovers[1]);
    EXPECT_TRUE(aside.contains(QStringLiteral("/damaged/")));
    EXPECT_TRUE(QFile::exists(aside));
    journal.discard({leftovers[0]});
    EXPECT_FALSE(QDir(session).exists());
    EXPECT_TRUE(QFile::exists(aside)) << "damaged files are never deleted";
}

TEST_F(JournalFixture, ARunningInstancesJournalIsNotOffered)
{
    RecoveryJournal running(folder());
    ASSERT_TRUE(running.open());
    running.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("mine")));
    running.waitForWrites();

    RecoveryJournal second(folder());
    ASSERT_TRUE(second.open());
    EXPECT_TRUE(second.claimLeftovers().isEmpty());
    EXPECT_NE(second.sessionFolder(), running.sessionFolder());
    EXPECT_TRUE(QFile::exists(running.fileOf(1)));
}

} // namespace
} // namespace pagewick
