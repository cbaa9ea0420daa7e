/*
 * Tests the recovery journal in two layers. The first covers the byte format: encodeJournal and
 * decodeJournal round-trip a record (name, file format, text), and decodeJournal rejects damaged
 * or hand-made files with a reason, accepts the older sha256 checksum field, and keeps the
 * encoding words stable, while crc32c is checked against known sums and the table-driven
 * crc32cPortable. The second is a fixture that runs RecoveryJournal instances in a temporary
 * folder: open first, then write, remove, claimLeftovers, keepAside, discard and clear.
 * waitForWrites is called before any file is inspected. Failures are injected through the
 * FileAccess seam or a small tmpfs.
 */
#include "workspace/recoveryjournal.h"

#include "workspace/fileio.h"

#include "workspace/crc32c.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick {
namespace {

// The format defaults to Windows-1252 and is part of record equality, so a format that is lost in
// a round trip fails the comparison.
JournalRecord record(const QString& name, const QString& text,
                     FileFormat format = FileFormat::windows1252())
{
    return JournalRecord{name, format, text};
}

TEST(JournalFormat, EveryTextComesBackExactly)
{
    // The second name contains a newline and a percent sign, so the header must escape them. The
    // third text ends in a lone high surrogate, which the body can only keep because it stores
    // each character in two bytes.
    const QList<JournalRecord> records = {
        record(QStringLiteral("noname1.htm"), QString()),
        record(QStringLiteral("/home/u/page.htm"), QStringLiteral("<p>\r\n\u00A0caf\u00e9\r</p>\n"),
               FileFormat::utf8()),
        record(QStringLiteral("odd\nname %41.htm"),
               QStringLiteral("\U0001F600 and a lone ") + QChar(0xD800), FileFormat::utf8(true)),
    };
    for (const JournalRecord& r : records) {
        // decodeJournal returns std::nullopt on failure, so the assertion must come before the
        // dereference.
        const std::optional<JournalRecord> back = decodeJournal(encodeJournal(r));
        ASSERT_TRUE(back) << r.name.toStdString();
        EXPECT_EQ(*back, r) << r.name.toStdString();
    }
}

// A journal as an earlier version or a hand could have written it, header field by field.
QByteArray journalWith(const QByteArray& fields, const QByteArray& body = QByteArray("a\0b\0", 4))
{
    // Builds a magic line, the header fields, an empty line and then the body. The default body
    // "a\0b\0" is "ab" at two little-endian bytes per character, which matches the "length: 2"
    // that callers supply.
    return "Pagewick journal 1\n" + fields + "\n" + body;
}

TEST(JournalFormat, DamagedFilesGiveNothingBackAndSayWhy)
{
    const QByteArray good = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("text")));
    QByteArray flipped = good;
    // Replacing the last body byte keeps the size, so the decoder can only notice the change
    // through the checksum.
    flipped[flipped.size() - 1] = 'X';
    const QByteArray ab = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("ab")));
    // Takes the eight hex digits that follow "crc32c: " (eight characters, hence +8) from a real
    // journal of "ab", so hand-built headers carry a sound checksum and each case is wrong in only
    // the field it names.
    const QByteArray abCrc = "crc32c: " + ab.mid(ab.indexOf("crc32c: ") + 8, 8) + "\n";
    const QByteArray fields = "name: a.htm\nencoding: UTF-8\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* why;
    };
    // A byte too many counts as "cut short" too, so the body size must equal twice the stated
    // length exactly. 9223372036854775807 doubled overflows qint64, so the length must be bounded
    // before it is multiplied.
    const QList<Case> damaged = {
        {"cut short", good.left(good.size() - 1), "cut short"},
        {"a byte more", good + 'x', "cut short"},
        {"a changed character", flipped, "does not match its checksum"},
        {"no header", QByteArray("text"), "not a journal"},
        {"another kind of file", QByteArray("<html>\n\n</html>"), "not a journal"},
        {"empty", QByteArray(), "not a journal"},
        {"a length that overflows when doubled",
         journalWith(fields + "length: 9223372036854775807\n" + abCrc), "more characters"},
        {"a length past every number",
         journalWith(fields + "length: 99999999999999999999\n" + abCrc), "more characters"},
        {"one character past the editing limit",
         journalWith(fields + "length: " + QByteArray::number(kMaxJournalCharacters + 1) + "\n"
                     + abCrc),
         "more characters"},
        {"a negative length", journalWith(fields + "length: -1\n" + abCrc), "header"},
        {"a length with a sign", journalWith(fields + "length: +2\n" + abCrc), "header"},
        {"a length with a leading zero", journalWith(fields + "length: 02\n" + abCrc), "header"},
        {"no length", journalWith(fields + abCrc), "header"},
        {"a field twice", journalWith(fields + "length: 2\nlength: 2\n" + abCrc), "header"},
        {"a field of no kind", journalWith(fields + "length: 2\ncolour: red\n" + abCrc), "header"},
        {"no checksum", journalWith(fields + "length: 2\n"), "header"},
        {"a checksum that is not hexadecimal",
         journalWith(fields + "length: 2\ncrc32c: 0000000g\n"), "header"},
        {"two checksums",
         journalWith(fields + "length: 2\n" + abCrc + "sha256: " + QByteArray(64, 'a') + "\n"),
         "header"},
        {"a name that is not percent-encoded",
         journalWith("name: %G1\nencoding: UTF-8\nlength: 2\n" + abCrc), "header"},
        {"a name that is not UTF-8",
         journalWith("name: %FF.htm\nencoding: UTF-8\nlength: 2\n" + abCrc), "header"},
        {"an empty name", journalWith("name: \nencoding: UTF-8\nlength: 2\n" + abCrc), "header"},
        {"an encoding of no kind",
         journalWith("name: a.htm\nencoding: UTF-16\nlength: 2\n" + abCrc), "header"},
        {"a header past its room",
         journalWith("name: " + QByteArray(kMaxJournalHeaderBytes, 'a')
                     + "\nencoding: UTF-8\nlength: 2\n" + abCrc),
         "not a journal"},
    };
    // Shows that the unchanged fixture decodes, so each damaged case fails because of its own
    // change alone.
    ASSERT_TRUE(decodeJournal(journalWith(fields + "length: 2\n" + abCrc)))
        << "the fixture's own journal is sound";
    for (const Case& c : damaged) {
        QString why;
        EXPECT_FALSE(decodeJournal(c.bytes, &why).has_value()) << c.what;
        // Only a key phrase is required, so the wording around it may change.
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << c.what << ": " << why.toStdString();
    }
}

TEST(JournalFormat, JournalsOfTheEarlierChecksumAreStillRead)
{
    const QByteArray body("h\0i\0", 4);
    const QByteArray sha = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
    // "%2F" decodes to '/', so the expected name is "/site/a.htm".
    const QByteArray fields = "name: %2Fsite%2Fa.htm\nencoding: UTF-8 with BOM\nlength: 2\n";
    const auto back = decodeJournal(journalWith(fields + "sha256: " + sha + "\n", body));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back,
              record(QStringLiteral("/site/a.htm"), QStringLiteral("hi"), FileFormat::utf8(true)));
    QByteArray wrong = sha;
    // Swaps the first digit for another valid hex digit, so the digest still parses and fails only
    // on its value.
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(decodeJournal(journalWith(fields + "sha256: " + wrong + "\n", body)));
}

// The encoding line is written as earlier versions wrote it, and their files are read back with
// the same encoding and byte-order mark.
TEST(JournalFormat, TheEncodingLineKeepsItsWordsBothWays)
{
    const struct {
        const char* word;
        FileFormat format;
    } cases[] = {
        {"Windows-1252", FileFormat::windows1252()},
        {"UTF-8", FileFormat::utf8(false)},
        {"UTF-8 with BOM", FileFormat::utf8(true)},
    };
    const QByteArray body("a\0b\0", 4);
    const QByteArray crc
        = "crc32c: " + QByteArray::number(crc32c(0, body), 16).rightJustified(8, '0') + "\n";
    for (const auto& c : cases) {
        const QByteArray line = QByteArray("encoding: ") + c.word + "\n";
        // The encoder must write the same word that the decoder accepts, so files move between
        // versions in both directions.
        EXPECT_TRUE(encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("ab"), c.format))
                        .contains("\n" + line))
            << c.word;
        const auto back = decodeJournal(journalWith("name: a.htm\n" + line + "length: 2\n" + crc));
        ASSERT_TRUE(back) << c.word;
        EXPECT_EQ(back->format, c.format) << c.word;
        EXPECT_EQ(back->text, QStringLiteral("ab")) << c.word;
    }
}

TEST(Crc32c, KnownSumsAndTheProcessorsInstructionAgreesWithTheTables)
{
    // 0xE3069283 is the standard CRC-32C check value for "123456789".
    EXPECT_EQ(crc32c(0, QByteArrayView("123456789")), 0xE3069283u);
    EXPECT_EQ(crc32cPortable(0, QByteArrayView("123456789")), 0xE3069283u);
    EXPECT_EQ(crc32c(0, QByteArray(32, '\0')), 0x8A9136AAu);
    // An empty input leaves the seed unchanged, here 0.
    EXPECT_EQ(crc32c(0, QByteArrayView()), 0u);
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char(i * 37 + 11);
    // Every length and every start, so that the eight-byte steps meet every remainder.
    for (qsizetype start = 0; start < 9; ++start)
        for (qsizetype n = 0; start + n <= bytes.size(); n += 7) {
            const QByteArrayView piece = QByteArrayView(bytes).sliced(start, n);
            ASSERT_EQ(crc32c(0, piece), crc32cPortable(0, piece)) << start << " " << n;
        }
    // Carried on piece by piece, as the journal sums its text.
    const QByteArrayView whole(bytes);
    // The sum of the first 100 bytes used as the seed for the rest must equal the sum of the
    // whole, so text can be summed in pieces.
    EXPECT_EQ(crc32c(crc32c(0, whole.first(100)), whole.sliced(100)), crc32c(0, whole));
}

// Each test gets a fresh QTemporaryDir, which is removed with the fixture, and folder() names a
// "recovery" subfolder inside it.
struct JournalFixture : ::testing::Test {
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("recovery")); }

    // What a run that was killed leaves behind: a session folder with journal files and no
    // live owner.
    QString plantSession(const QString& name, const QList<QByteArray>& files)
    {
        // The session is given no lock, so to a new journal it looks like one whose owner has
        // ended.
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
    // A second write to slot 1 replaces the first, so the file holds only "one, later".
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

    // clear removes the session folder and its lock as well, leaving the folder empty.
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
    // The slot-2 copy is cut to ten bytes, so it is offered with a problem rather than a record.
    EXPECT_FALSE(leftovers[1].record) << "a file cut short is never a document";

    // While this instance holds them, another instance is not offered the same files.
    RecoveryJournal other(folder());
    ASSERT_TRUE(other.open());
    EXPECT_TRUE(other.claimLeftovers().isEmpty());

    // keepAside returns the new path under the damaged folder, where the file survives the later
    // discard.
    const QString aside = journal.keepAside(leftovers[1]);
    EXPECT_TRUE(aside.contains(QStringLiteral("/damaged/")));
    EXPECT_TRUE(QFile::exists(aside));
    journal.discard({leftovers[0]});
    journal.waitForWrites();
    // With the good file discarded and the damaged one moved out, nothing is left in the session,
    // so its folder goes.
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
    // Each open makes a session folder of its own, so the two instances never share files.
    EXPECT_NE(second.sessionFolder(), running.sessionFolder());
    EXPECT_TRUE(QFile::exists(running.fileOf(1)));
}

// What a run that was killed leaves, read by the next run: a new journal in the same folder.
std::optional<JournalRecord> recoveredAfterAKill(const QString& folder)
{
    // A new instance on the same folder stands for the next run after a crash.
    RecoveryJournal next(folder);
    EXPECT_TRUE(next.open());
    const QList<LeftoverJournal> left = next.claimLeftovers();
    // Exactly one leftover is expected, since the killed run wrote to one slot.
    if (left.size() != 1) {
        ADD_FAILURE() << left.size() << " files left";
        return std::nullopt;
    }
    if (!left[0].record)
        ADD_FAILURE() << left[0].problem.toStdString();
    return left[0].record;
}

TEST_F(JournalFixture, ATextAtTheEditingLimitIsRecovered)
{
    // Two bytes a character: the file is twice the size of the largest file that is edited.
    QString text(kMaxJournalCharacters, u'x');
    // A non-Latin-1 first character and a newline at the end check that both ends of a text this
    // long come back.
    text[0] = QChar(0x20AC);
    text[text.size() - 1] = u'\n';
    {
        RecoveryJournal journal(folder());
        ASSERT_TRUE(journal.open());
        journal.write(1, record(QStringLiteral("/site/big.htm"), text, FileFormat::utf8()));
        journal.waitForWrites();
        ASSERT_TRUE(journal.lastWriteError().isEmpty()) << journal.lastWriteError().toStdString();
        // Bigger than kMaxEditableBytes, which shows that the journal limit must allow twice the
        // largest edited file.
        EXPECT_GT(QFileInfo(journal.fileOf(1)).size(), kMaxEditableBytes);
    } // killed: nothing cleared
    const std::optional<JournalRecord> back = recoveredAfterAKill(folder());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, QStringLiteral("/site/big.htm"));
    // EXPECT_TRUE with == avoids printing two huge strings when the texts differ.
    EXPECT_TRUE(back->text == text);
}

mode_t modeOf(const QString& path)
{
    struct stat st { };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // Masks off the file type and keeps the permission, setuid, setgid and sticky bits.
    return st.st_mode & 07777;
}

TEST_F(JournalFixture, EveryFolderAndFileIsTheOwnersOnly)
{
    ::umask(022);
    // A folder and a journal left open to others by an earlier version.
    const QByteArray good = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("x")));
    const QString earlier = plantSession(QStringLiteral("session-earlier"), {good, good.left(5)});
    ::chmod(QFile::encodeName(folder()).constData(), 0755);

    RecoveryJournal journal(folder());
    ASSERT_TRUE(journal.open());
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("private")));
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("replaced")));
    journal.waitForWrites();
    // The same instance claims the planted session, never its own, so exactly the two planted
    // files come back.
    const QList<LeftoverJournal> left = journal.claimLeftovers();
    ASSERT_EQ(left.size(), 2);
    const QString aside = journal.keepAside(left[1]);

    const QList<QPair<QString, mode_t>> expected = {
        {folder(), 0700},
        {journal.sessionFolder(), 0700},
        {journal.sessionFolder() + QStringLiteral(".lock"), 0600},
        {journal.fileOf(1), 0600},
        {journal.damagedFolder(), 0700},
    };
    for (const auto& [path, mode] : expected)
        EXPECT_EQ(modeOf(path), mode) << path.toStdString();
    // Whatever an earlier version allowed, what is kept aside is the owner's alone.
    EXPECT_TRUE(aside.startsWith(journal.damagedFolder())) << aside.toStdString();
    EXPECT_EQ(modeOf(aside), mode_t(0600));
    // Claiming makes a lock next to the old session folder, and it too is owner-only.
    EXPECT_EQ(modeOf(earlier + QStringLiteral(".lock")), mode_t(0600)) << "the claim's lock";
    journal.discard({left[0]});
    journal.waitForWrites();
    EXPECT_FALSE(QDir(earlier).exists());
}

// The writer seam: a disk that is full.
qint64 fullDisk(int, const char*, qint64)
{
    // Matches the write(2) convention the seam expects: -1 with errno set, here ENOSPC for a full
    // disk.
    errno = ENOSPC;
    return -1;
}

TEST_F(JournalFixture, AFailedWriteIsReportedAndTheLastJournalStaysWhole)
{
    RecoveryJournal journal(folder());
    ASSERT_TRUE(journal.open());
    QMutex mutex;
    QList<QPair<int, QString>> reports;
    // A mutex guards reports, so it stays consistent whichever thread the journal reports from. An
    // empty error means the write succeeded.
    journal.setWriteListener([&](int slot, const QString& error) {
        QMutexLocker locker(&mutex);
        reports.append({slot, error});
    });
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("first")));
    journal.waitForWrites();
    FileAccess full;
    full.write = fullDisk;
    journal.setFileAccess(full);
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("second")));
    journal.waitForWrites();

    EXPECT_EQ(journal.lastWriteError(), qt_error_string(ENOSPC));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], (QPair<int, QString>{1, QString()}));
    EXPECT_EQ(reports[1], (QPair<int, QString>{1, qt_error_string(ENOSPC)}));
    // Reads with the journal's own size limit rather than the default.
    const ReadResult read = readWholeFile(journal.fileOf(1), {kMaxJournalBytes});
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(decodeJournal(*read.bytes)->text, QStringLiteral("first"));
    // The failed write must remove its temporary file, leaving only slot 1.
    EXPECT_EQ(QDir(journal.sessionFolder()).entryList(QDir::Files).size(), 1)
        << "no temporary file is left";
    // Drops the listener before the mutex and reports it captures by reference go out of scope.
    journal.setWriteListener(nullptr);
}

// A small file system of its own, mounted for the test (this needs root).
struct SmallDisk {
    QByteArray path;
    bool mounted = false;
    SmallDisk(const QString& where, const char* size) : path(QFile::encodeName(where))
    {
        QDir().mkpath(where);
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        // A 256 KiB tmpfs gives a disk that fills quickly. Mounting needs root.
        mounted = ::mount("pagewick-test", path.constData(), "tmpfs", 0, options.constData()) == 0;
        // A process that gave up root's override of file permissions by entering a user
        // namespace of its own (an earlier test in the same run) has no id that the new file
        // system maps, and can create nothing in it.
        if (mounted && ::mkdir((path + "/probe").constData(), 0700) != 0) {
            // Keeps mkdir's errno across umount2, so the skip message explains the real failure.
            const int why = errno;
            ::umount2(path.constData(), MNT_DETACH);
            mounted = false;
            errno = why;
        }
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
};

TEST_F(JournalFixture, AFullDiskIsReportedAndTheLastJournalStaysWhole)
{
    const SmallDisk disk(dir.filePath(QStringLiteral("small")), "256k");
    // When no tmpfs could be used, errno still holds the cause for the skip message.
    if (!disk.mounted)
        GTEST_SKIP() << "a tmpfs cannot be mounted and written here (not root, or no id of "
                        "this process mapped): "
                     << qt_error_string(errno).toStdString();
    RecoveryJournal journal(dir.filePath(QStringLiteral("small/recovery")));
    ASSERT_TRUE(journal.open()) << journal.errorString().toStdString();
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("small")));
    journal.waitForWrites();
    ASSERT_TRUE(journal.lastWriteError().isEmpty()) << journal.lastWriteError().toStdString();

    // 1 << 20 characters need about 2 MiB at two bytes each, far past the 256 KiB disk, so the
    // write hits ENOSPC.
    journal.write(1, record(QStringLiteral("noname1.htm"), QString(1 << 20, u'y')));
    journal.waitForWrites();
    EXPECT_EQ(journal.lastWriteError(), qt_error_string(ENOSPC));
    const ReadResult read = readWholeFile(journal.fileOf(1));
    ASSERT_TRUE(read.bytes);
    // The earlier journal must still decode, so the failed write cannot have touched it.
    EXPECT_EQ(decodeJournal(*read.bytes)->text, QStringLiteral("small"));

    // Room again: the next write goes through.
    journal.write(1, record(QStringLiteral("noname1.htm"), QStringLiteral("again")));
    journal.waitForWrites();
    EXPECT_TRUE(journal.lastWriteError().isEmpty());
    // Clears before SmallDisk, which was declared first and so is destroyed last, unmounts the
    // disk.
    journal.clear();
}

TEST_F(JournalFixture, NamesNotInUtf8AreOfferedLinksAndPipesAreNotFollowed)
{
    const QByteArray good
        = encodeJournal(record(QStringLiteral("a.htm"), QStringLiteral("odd name")));
    const QString session = plantSession(QStringLiteral("session-earlier"), {});
    const QByteArray s = QFile::encodeName(session);
    const QByteArray outside = QFile::encodeName(dir.filePath(QStringLiteral("outside.journal")));
    // The target lies outside the session, so following the link would read a file the journal
    // does not own.
    ASSERT_FALSE(writeFileAtomically(QFile::decodeName(outside), good));
    {
        // The bytes 0xFF 0xFE are not valid UTF-8, so the name can only be handled as raw bytes.
        const int fd = ::open((s + "/slot-\xff\xfe.journal").constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, good.constData(), size_t(good.size())), good.size());
        ::close(fd);
    }
    ASSERT_EQ(::symlink(outside.constData(), (s + "/slot-2.journal").constData()), 0);
    // Opening a FIFO for reading blocks until a writer appears, so a pipe must be refused, not
    // read.
    ASSERT_EQ(::mkfifo((s + "/slot-3.journal").constData(), 0600), 0);
    // The temporary file of a write that a kill cut off.
    ASSERT_FALSE(writeFileAtomically(session + QStringLiteral("/slot-4.journal.AbCdEf"), "half"));

    RecoveryJournal journal(folder());
    ASSERT_TRUE(journal.open());
    const QList<LeftoverJournal> left = journal.claimLeftovers();
    // The cut-off temporary file is not offered, leaving three. They come in byte order of their
    // names: slot-2, slot-3, then 0xFF.
    ASSERT_EQ(left.size(), 3);
    ASSERT_TRUE(left[2].record) << left[2].problem.toStdString();
    EXPECT_EQ(left[2].record->text, QStringLiteral("odd name"));
    EXPECT_FALSE(left[0].record) << "a link is never followed";
    EXPECT_TRUE(left[0].problem.contains(QStringLiteral("link"))) << left[0].problem.toStdString();
    EXPECT_FALSE(left[1].record);
    EXPECT_TRUE(left[1].problem.contains(QStringLiteral("pipe"))) << left[1].problem.toStdString();

    for (const LeftoverJournal& damaged : {left[0], left[1]})
        EXPECT_TRUE(journal.keepAside(damaged).startsWith(journal.damagedFolder()));
    journal.discard({left[2]});
    journal.waitForWrites();
    // discard removes the session folder with every name in it, including the leftover temporary
    // file and the kept-aside files' old names.
    EXPECT_FALSE(QFileInfo::exists(session)) << "the session folder is cleaned, every name of it";
    EXPECT_FALSE(QFileInfo::exists(session + QStringLiteral(".lock")));
    // Only the link is removed. The file it pointed to is left as it was.
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(outside))) << "what a link led to stays";
}

} // namespace
} // namespace pagewick
