/*
 * Turns a document into the bytes of a journal file and back, builds the texts shown to the user
 * about recovery, and runs the per-run journal. A journal file is a text header (a first
 * identifying line, then name, encoding, length and a checksum, ended by a blank line) followed by
 * the text as UTF-16 little-endian. RecoveryJournal keeps a lock beside a session folder of its
 * own under the root folder, and queues every write, removal and discard on a one-thread pool.
 * claimLeftovers locks sessions left by ended runs and reads their files; discard,
 * discardOnceRewritten or keepAside then dispose of them. The access settings, held claims,
 * waiting discards and failing slots are shared with that thread under m_mutex.
 */
#include "workspace/recoveryjournal.h"

#include "workspace/crc32c.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick {

namespace {

// The first line of every journal; decodeJournal refuses any bytes that do not start with it and a
// newline.
const QByteArray kMagic = QByteArrayLiteral("Pagewick journal 1");
const QByteArray kSessionPrefix = QByteArrayLiteral("session-");
const QByteArray kLockSuffix = QByteArrayLiteral(".lock");
const QByteArray kJournalSuffix = QByteArrayLiteral(".journal");
// The checksum this program writes; journals of earlier versions carry a SHA-256 instead.
const QByteArray kCrcKey = QByteArrayLiteral("crc32c");
const QByteArray kShaKey = QByteArrayLiteral("sha256");

// Exactly digits characters, lowercase only: "00000abc" passes for 8 digits, "00000ABC" and "abc"
// do not. These are the forms QByteArray::number(n, 16) padded to eight and toHex write, which
// decodeJournal compares against.
bool isLowerHex(QByteArrayView value, qsizetype digits)
{
    return value.size() == digits && std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// What QUrl::toPercentEncoding writes: unreserved characters and well-formed %XX escapes.
bool isPercentEncoded(QByteArrayView value)
{
    // Accepts lowercase hex after a percent sign as well as uppercase.
    const auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '%') {
            // A '%' needs two hex digits after it: "a%2" fails (i = 1, i + 2 = 3 is not below the
            // size 3), "a%2F" passes.
            if (i + 2 >= value.size() || !hex(value[i + 1]) || !hex(value[i + 2]))
                return false;
            i += 2;
        } else if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                     || c == '-' || c == '.' || c == '_' || c == '~')) {
            return false;
        }
    }
    return true;
}

// A count of characters written in decimal digits, no sign, no leading zero; nothing when it
// is not one or passes the limit (checked digit by digit, so nothing can overflow).
std::optional<qint64> characterCount(QByteArrayView value, qint64 limit)
{
    // "0" gives 0 and "007" nothing. With a limit of 10, "12" gives nothing: after '1' n is 1,
    // after '2' it is 12, which passes 10.
    if (value.isEmpty() || (value.size() > 1 && value[0] == '0'))
        return std::nullopt;
    qint64 n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
        if (n > limit)
            return std::nullopt;
    }
    return n;
}

QString textFromUtf16(QByteArrayView bytes)
{
    // One character for each pair of bytes; decodeJournal only calls this with a body whose size
    // it has checked to be twice the header's length.
    QString text(bytes.size() / 2, Qt::Uninitialized);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // On a little-endian host the bytes already are the code units, so they are copied as they
    // stand.
    std::memcpy(text.data(), bytes.data(), std::size_t(bytes.size()));
#else
    auto* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        units[i] = qFromLittleEndian<char16_t>(bytes.data() + 2 * i);
#endif
    return text;
}

// Returns nullopt so that a function returning an optional can end with return failed(why, ...);
// why may be null, and then only nothing is returned.
std::nullopt_t failed(QString* why, const char* reason)
{
    if (why)
        *why = QString::fromLatin1(reason);
    return std::nullopt;
}

// Folders and files of the journal -----------------------------------------------------------

QString systemError(int error)
{
    return qt_error_string(error);
}

// Makes folder (and what leads to it) and leaves it readable by its owner only. The reason
// on failure.
std::optional<QString> makePrivateFolder(const QString& folder)
{
    // The parents are made with Qt's defaults, and the folder itself with 0700, so it is never
    // open to others between being made and being changed. Returns nothing on success and the
    // reason on failure; an existing folder is not an error.
    const QByteArray path = QFile::encodeName(folder);
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return QStringLiteral("The folder %1 cannot be made.")
            .arg(QFileInfo(folder).absolutePath());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return systemError(errno);
    // A folder left by an earlier version may be open to others.
    if (::chmod(path.constData(), 0700) != 0)
        return systemError(errno);
    return std::nullopt;
}

// Owns one descriptor of a folder, opened without following a link, so that names can be listed
// and looked at relative to it; fd is -1 when the folder cannot be opened, and names() then gives
// an empty list.
struct Folder {
    int fd = -1;
    explicit Folder(const QByteArray& path)
        : fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The names in the folder, as the system's bytes, in order; "." and ".." left out.
    QList<QByteArray> names() const
    {
        QList<QByteArray> out;
        // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate
        // is handed over and fd stays open for kindOf, unlinkat and reads through it.
        const int copy = fd < 0 ? -1 : ::dup(fd);
        DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
        if (!dir) {
            if (copy >= 0)
                ::close(copy);
            return out;
        }
        ::rewinddir(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                out << name;
        }
        ::closedir(dir);
        // Sorted by bytes so that leftovers are found in the same order whatever order the system
        // lists them in.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The kind of the entry name, links not followed; 0 when it cannot be seen.
    mode_t kindOf(const QByteArray& name) const
    {
        struct stat st { };
        // With AT_SYMLINK_NOFOLLOW a link reports S_IFLNK rather than the kind of its target, so
        // S_ISDIR is false for a link to a folder and such a link is not taken for a session.
        return ::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_mode & S_IFMT
                                                                              : 0;
    }
};

bool exists(const QByteArray& path)
{
    struct stat st { };
    // lstat, so a link counts as existing even when it points nowhere; keepAside then picks
    // another name instead of renaming over it.
    return ::lstat(path.constData(), &st) == 0;
}

} // namespace

// For a document named "a b" holding "hi" the header reads name: a%20b, then the encoding, length:
// 2 and crc32c: with eight digits, a blank line, then four body bytes. The name is
// percent-encoded, so it holds no newline and cannot end the header early.
QByteArray encodeJournal(const JournalRecord& record)
{
    const QString& text = record.text;
    QByteArray header;
    header += kMagic + '\n';
    header += "name: " + QUrl::toPercentEncoding(record.name) + '\n';
    header += "encoding: " + fileFormatName(record.format).toLatin1() + '\n';
    header += "length: " + QByteArray::number(text.size()) + '\n';
    header += kCrcKey + ": ";
    // The offset of the eight placeholder digits, written over once the body's checksum is known.
    const qsizetype checksumAt = header.size();
    header += "00000000\n\n";

    // Exactly the header plus two bytes per code unit; left uninitialised because every byte is
    // written below.
    QByteArray out(header.size() + 2 * text.size(), Qt::Uninitialized);
    std::memcpy(out.data(), header.constData(), std::size_t(header.size()));
    // The text as UTF-16 little-endian code units (every QString, lone surrogates included,
    // goes to disk and back unchanged), summed piece by piece as it is copied: each piece is
    // still in the cache when it is summed, so the text is read once.
    constexpr qsizetype kPiece = 16 * 1024; // characters
    char* body = out.data() + header.size();
    quint32 crc = 0;
    // A text of 40000 units is copied and summed in pieces of 16384, 16384 and 7232 units.
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        const qsizetype units = std::min(kPiece, text.size() - at);
        char* to = body + 2 * at;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        std::memcpy(to, text.constData() + at, std::size_t(2 * units));
#else
        for (qsizetype i = 0; i < units; ++i)
            qToLittleEndian<char16_t>(text.at(at + i).unicode(), to + 2 * i);
#endif
        // The running value is passed into each call, so the sum covers the whole body in order.
        crc = crc32c(crc, QByteArrayView(to, 2 * units));
    }
    // Padded to eight lowercase digits: a sum of 0xabc is written as "00000abc", the only form
    // decodeJournal accepts.
    const QByteArray sum = QByteArray::number(crc, 16).rightJustified(8, '0');
    std::memcpy(out.data() + checksumAt, sum.constData(), 8);
    return out;
}

std::optional<JournalRecord> decodeJournal(QByteArrayView bytes, QString* why)
{
    // The blank line is looked for only in the first kMaxJournalHeaderBytes, so a file with no
    // header is refused without scanning its whole body.
    const qsizetype headerEnd
        = bytes.first(std::min<qsizetype>(bytes.size(), kMaxJournalHeaderBytes))
              .indexOf(QByteArrayView("\n\n"));
    if (headerEnd < 0 || !bytes.startsWith(kMagic + '\n'))
        return failed(why, "It is not a journal of unsaved work.");
    QByteArray name, encoding, length, crc, sha;
    bool seenName = false, seenEncoding = false, seenLength = false, seenCrc = false,
         seenSha = false;
    const QList<QByteArray> lines = bytes.first(headerEnd).toByteArray().split('\n');
    // The first line is the identifying one, already checked.
    for (const QByteArray& line : lines.mid(1)) {
        // Split at the first ": ", so a value may itself hold ": ".
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return failed(why, "Its header is damaged.");
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        // Refuses a field that is given twice; an unknown key is refused below.
        const auto take = [&](bool& seen, QByteArray& field) {
            if (seen)
                return false; // a field given twice
            seen = true;
            field = value;
            return true;
        };
        bool known = false;
        if (key == "name")
            known = take(seenName, name);
        else if (key == "encoding")
            known = take(seenEncoding, encoding);
        else if (key == "length")
            known = take(seenLength, length);
        else if (key == kCrcKey)
            known = take(seenCrc, crc);
        else if (key == kShaKey)
            known = take(seenSha, sha);
        if (!known)
            return failed(why, "Its header is damaged.");
    }
    // Exactly one checksum is required: seenCrc == seenSha catches both a header with neither and
    // one with both.
    if (!seenName || !seenEncoding || !seenLength || seenCrc == seenSha)
        return failed(why, "Its header is damaged.");

    JournalRecord record;
    const QByteArray nameBytes = QByteArray::fromPercentEncoding(name);
    // The name must be non-empty, in the form toPercentEncoding writes and decode to valid UTF-8;
    // "%FF" passes the second test but fails the third.
    if (name.isEmpty() || !isPercentEncoded(name) || !QUtf8StringView(nameBytes).isValidUtf8())
        return failed(why, "Its header is damaged.");
    record.name = QString::fromUtf8(nameBytes);
    const std::optional<FileFormat> format = fileFormatNamed(QString::fromLatin1(encoding));
    if (!format)
        return failed(why, "Its header is damaged.");
    record.format = *format;
    if ((seenCrc && !isLowerHex(crc, 8)) || (seenSha && !isLowerHex(sha, 64)))
        return failed(why, "Its header is damaged.");
    // Malformed digits count as a damaged header, while only a well-formed count above
    // kMaxJournalCharacters is reported as too many characters.
    const bool decimal = !length.isEmpty() && (length.size() == 1 || length[0] != '0')
        && std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!decimal)
        return failed(why, "Its header is damaged.");
    const std::optional<qint64> units = characterCount(length, kMaxJournalCharacters);
    if (!units)
        return failed(why, "It holds more characters than can be edited.");

    // The body is everything after the blank line and must be exactly twice the length: a length
    // of 3 needs 6 bytes, so 5 or 7 are refused.
    const QByteArrayView body = bytes.sliced(headerEnd + 2);
    if (body.size() != *units * 2)
        return failed(why, "It is cut short, or longer than its header says.");
    // Journals carrying a SHA-256 are checked by comparing the lowercase hex of the body's hash.
    const bool matches = seenCrc
        ? QByteArray::number(crc32c(0, body), 16).rightJustified(8, '0') == crc
        : QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() == sha;
    if (!matches)
        return failed(why,
                      "Its text does not match its checksum: it was altered or only partly "
                      "written.");
    record.text = textFromUtf16(body);
    return record;
}

QString recoveryQuestion(const QStringList& names)
{
    // One name per line, with CRLF line breaks like the other notices below.
    QString text = QStringLiteral("Pagewick ended without saving these documents:\r\n\r\n");
    for (const QString& name : names)
        text += name + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nRecover them ? Yes opens each one as it was, marked changed;"
                           " No discards them.");
    return text;
}

QString damagedJournalMessage(const QList<QPair<QString, QString>>& keptAside,
                              const QString& damagedFolder)
{
    QString text = QStringLiteral("These recovery files are damaged and were not opened:\r\n\r\n");
    // Each file's path on one line and the reason, indented by four spaces, on the next.
    for (const auto& [path, why] : keptAside)
        text += QDir::toNativeSeparators(path) + QStringLiteral("\r\n    ") + why
            + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nThey are kept in %1, in case their text is needed.")
                .arg(QDir::toNativeSeparators(damagedFolder));
    return text;
}

QString notRecoveredMessage(const QStringList& names, const QStringList& files)
{
    QString text = QStringLiteral("The workspace is full: these documents were not recovered:"
                                  "\r\n\r\n");
    for (const QString& name : names)
        text += name + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nTheir recovery files are kept, and are offered again at the next "
                           "start:\r\n\r\n");
    for (const QString& file : files)
        text += QDir::toNativeSeparators(file) + QStringLiteral("\r\n");
    return text;
}

QString journalFailureMessage(const QString& folder, const QString& reason)
{
    // The folder, then the reason, then the status-bar mark the user is told to look for.
    return QStringLiteral("The journal of unsaved work cannot be written in %1:\r\n%2\r\n\r\n"
                          "Until it can, unsaved work will not survive a crash: save your work. "
                          "Pagewick keeps trying, and the status bar shows \"%3\" while this "
                          "goes on.")
        .arg(QDir::toNativeSeparators(folder), reason, kNotJournalledMark);
}

RecoveryJournal::RecoveryJournal(QString folder) : m_folder(std::move(folder))
{
    // One writer thread: files are written and removed in the order they were asked for.
    m_writer.setMaxThreadCount(1);
    // The pool's thread does not expire between jobs.
    m_writer.setExpiryTimeout(-1);
    // Kept on here and again in setFileAccess, so no access setting given later can turn it off.
    m_access.ownerOnly = true;
}

RecoveryJournal::~RecoveryJournal()
{
    // Every queued job captures this, so all of them must finish before the members go.
    m_writer.waitForDone();
}

QString RecoveryJournal::defaultFolder()
{
    // The application data location with "/recovery" added.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/recovery");
}

QString RecoveryJournal::damagedFolder() const
{
    return QDir(m_folder).filePath(QStringLiteral("damaged"));
}

void RecoveryJournal::setFileAccess(const FileAccess& access)
{
    QMutexLocker locker(&m_mutex);
    m_access = access;
    m_access.ownerOnly = true;
}

void RecoveryJournal::setWriteListener(WriteListener listener)
{
    QMutexLocker locker(&m_mutex);
    m_listener = std::move(listener);
}

// Does nothing when already open. The session is named from the process id and a random number in
// hex, so two runs with the same id still get different folders.
bool RecoveryJournal::open()
{
    if (isOpen())
        return true;
    if (const auto why = makePrivateFolder(m_folder)) {
        m_error = *why;
        return false;
    }
    const QString name = QString::fromLatin1(kSessionPrefix)
        + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(QRandomGenerator::global()->generate(), 16);
    const QString session = QDir(m_folder).filePath(name);
    const QString lockPath = session + QString::fromLatin1(kLockSuffix);
    // The lock, beside the folder as session + ".lock", is taken before the folder is made:
    // whenever a session folder exists its lock is held, so another instance cannot claim it as a
    // leftover in between.
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Held for the whole run; it goes stale only when this process is gone.
    lock->setStaleLockTime(0);
    // Does not wait: a held lock means the name is in use.
    if (!lock->tryLock(0)) {
        m_error = lock->error() == QLockFile::PermissionError
            ? QStringLiteral("The folder cannot be written.")
            : QStringLiteral("The lock file %1 cannot be made.").arg(lockPath);
        return false;
    }
    ::chmod(QFile::encodeName(lockPath).constData(), 0600);
    if (const auto why = makePrivateFolder(session)) {
        m_error = *why;
        return false;
    }
    // m_lock is set last, and isOpen depends on it, so a failed attempt leaves the journal closed
    // and the next write tries again.
    m_session = session;
    m_lock = std::move(lock);
    m_error.clear();
    return true;
}

QList<LeftoverJournal> RecoveryJournal::claimLeftovers()
{
    QList<LeftoverJournal> found;
    const QByteArray root = QFile::encodeName(m_folder);
    const QByteArray own = QFile::encodeName(m_session);
    const Folder rootFolder(root);
    // Names starting with the session prefix that are folders (a link is not) and not lock files;
    // this run's own session is passed over below.
    for (const QByteArray& sessionName : rootFolder.names()) {
        if (!sessionName.startsWith(kSessionPrefix) || sessionName.endsWith(kLockSuffix)
            || !S_ISDIR(rootFolder.kindOf(sessionName)))
            continue;
        const QByteArray session = root + '/' + sessionName;
        // Sessions are named by this program; a name that is not its own kind is not a
        // session (its lock file could not be named).
        if (session == own || QFile::encodeName(QFile::decodeName(session)) != session)
            continue;
        auto lock = std::make_unique<QLockFile>(QFile::decodeName(session + kLockSuffix));
        lock->setStaleLockTime(0);
        // A live instance holds its lock: its journal is its own business.
        if (!lock->tryLock(0))
            continue;
        ::chmod((session + kLockSuffix).constData(), 0600);
        // Journal files are read relative to the session folder's descriptor, under the same size
        // limit as any journal.
        const Folder folder(session);
        for (const QByteArray& name : folder.names()) {
            if (!name.endsWith(kJournalSuffix))
                continue;
            LeftoverJournal journal;
            journal.localPath = session + '/' + name;
            journal.file = QFile::decodeName(journal.localPath);
            FileAccess access;
            access.sizeLimit = kMaxJournalBytes;
            const ReadResult read = readWholeFileAt(folder.fd, name, access);
            // A file that is read but does not decode gets its reason from decodeJournal; one too
            // large or unreadable gets its own reason, and record stays empty.
            if (read.bytes)
                journal.record = decodeJournal(*read.bytes, &journal.problem);
            else if (read.failure == ReadFailure::TooLarge)
                journal.problem = QStringLiteral("It is larger than any journal of a text that "
                                                 "can be edited.");
            else
                journal.problem = read.error;
            found << journal;
        }
        // The claim is held until releaseClaims; m_claims is also used on the writer thread, hence
        // the lock.
        QMutexLocker locker(&m_mutex);
        m_claims.push_back(std::move(lock));
    }
    return found;
}

// Queued on the writer, so the files go only after every write queued before this call.
void RecoveryJournal::discard(const QList<LeftoverJournal>& journals)
{
    QList<QByteArray> paths;
    for (const LeftoverJournal& journal : journals)
        paths << journal.localPath;
    m_writer.start([this, paths] {
        QMutexLocker locker(&m_mutex);
        discardNow(paths);
    });
}

// The paths wait in m_waitingDiscard; they go now only if no slot's last write failed, otherwise
// report deletes them once the failing set empties.
void RecoveryJournal::discardOnceRewritten(const QList<LeftoverJournal>& journals)
{
    QList<QByteArray> paths;
    for (const LeftoverJournal& journal : journals)
        paths << journal.localPath;
    m_writer.start([this, paths] {
        QMutexLocker locker(&m_mutex);
        m_waitingDiscard += paths;
        if (m_failing.isEmpty())
            discardNow({});
    });
}

// Called with m_mutex held. Deletes the given paths and any waiting ones, then lets every claimed
// session go.
void RecoveryJournal::discardNow(const QList<QByteArray>& paths)
{
    for (const QByteArray& path : paths + m_waitingDiscard)
        ::unlink(path.constData());
    m_waitingDiscard.clear();
    releaseClaims();
}

// A session that still holds a journal keeps its files; rmdir fails on it, but its lock is
// released, so a later start can claim it again.
void RecoveryJournal::releaseClaims()
{
    // A claimed session that holds no journal any more goes, with whatever else is in it
    // (the temporary file of a write that was cut off) and its lock file.
    for (auto& lock : m_claims) {
        // The session folder's path is the lock file's path without ".lock".
        const QByteArray session = QFile::encodeName(lock->fileName()).chopped(kLockSuffix.size());
        {
            const Folder folder(session);
            const QList<QByteArray> names = folder.names();
            const bool holdsJournals
                = std::any_of(names.begin(), names.end(),
                              [](const QByteArray& n) { return n.endsWith(kJournalSuffix); });
            if (folder.fd >= 0 && !holdsJournals) {
                for (const QByteArray& name : names)
                    if (!S_ISDIR(folder.kindOf(name)))
                        ::unlinkat(folder.fd, name.constData(), 0);
            }
        }
        ::rmdir(session.constData()); // fails while anything is left in it
        lock->unlock();               // removes the lock file
    }
    m_claims.clear();
}

QString RecoveryJournal::keepAside(const LeftoverJournal& journal)
{
    // When the damaged folder cannot be made, or the rename fails, the file stays where it was and
    // its old path is returned.
    const QString aside = damagedFolder();
    if (makePrivateFolder(aside))
        return journal.file;
    const QByteArray asideBytes = QFile::encodeName(aside);
    const qsizetype slash = journal.localPath.lastIndexOf('/');
    const QByteArray name = journal.localPath.mid(slash + 1);
    const QByteArray sessionPath = journal.localPath.left(slash);
    const QByteArray session = sessionPath.mid(sessionPath.lastIndexOf('/') + 1);
    // Named after its session and file, such as "session-4242-9f3a-slot-3.journal"; on a clash a
    // number goes in front of the file name, starting at 2.
    QByteArray target = asideBytes + '/' + session + '-' + name;
    for (int n = 2; exists(target); ++n)
        target = asideBytes + '/' + session + '-' + QByteArray::number(n) + '-' + name;
    if (::rename(journal.localPath.constData(), target.constData()) != 0)
        return journal.file;
    // A file left by an earlier version may be open to others; a link is left as it is.
    struct stat st { };
    if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(target.constData(), 0600);
    return QFile::decodeName(target);
}

QString RecoveryJournal::fileOf(int slot) const
{
    // Slot 3 is "slot-3.journal" in the session folder.
    return QDir(m_session).filePath(QStringLiteral("slot-%1").arg(slot)
                                    + QString::fromLatin1(kJournalSuffix));
}

// Runs on the writer thread. The last error is overwritten by every report, so a success clears
// it.
void RecoveryJournal::report(int slot, const QString& error)
{
    QMutexLocker locker(&m_mutex);
    m_lastWriteError = error;
    // An empty error means the slot is journalled again; once no slot is failing, recovered files
    // that were waiting can go.
    if (error.isEmpty())
        m_failing.remove(slot);
    else
        m_failing.insert(slot);
    // Recovered files go once every document is journalled again.
    if (m_failing.isEmpty() && !m_waitingDiscard.isEmpty())
        discardNow({});
    // Called with m_mutex held, and QMutex is not recursive, so a listener that called back into
    // the journal would deadlock.
    if (m_listener)
        m_listener(slot, error);
}

void RecoveryJournal::write(int slot, JournalRecord record)
{
    // A journal that could not be opened is tried again at each write.
    if (!isOpen() && !open()) {
        // The failure is reported through the writer so the listener hears it on the same thread
        // as every other report, and in order with them.
        const QString error = m_error;
        m_writer.start([this, slot, error] { report(slot, error); });
        return;
    }
    // The path is taken now, on the caller's thread, since it reads m_session.
    const QString path = fileOf(slot);
    // The record's text is an implicitly shared copy: handing it over copies nothing. The
    // writer's first step is a copy of its own, which lets the shared text go: otherwise the
    // next key typed while the file is written would copy the whole text before it is shown.
    m_writer.start([this, slot, path, record = std::move(record)]() mutable {
        record.text = QString(record.text.constData(), record.text.size());
        FileAccess access;
        {
            QMutexLocker locker(&m_mutex);
            // Copied under the lock so setFileAccess may change it meanwhile; the write itself
            // runs without the lock, so callers of lastWriteError do not wait for the disk.
            access = m_access;
        }
        const std::optional<QString> error
            = writeFileAtomically(path, encodeJournal(record), access);
        report(slot, error.value_or(QString()));
    });
}

void RecoveryJournal::remove(int slot)
{
    // Not open means nothing of this run was written, so there is nothing to remove.
    if (!isOpen())
        return;
    const QString path = fileOf(slot);
    m_writer.start([this, slot, path] {
        QFile::remove(path);
        // An empty error clears the slot from the failing set, which can let waiting discards go.
        report(slot, QString()); // nothing more to write for it
    });
}

void RecoveryJournal::clear()
{
    // Waits first so no queued job runs alongside what follows and every write asked for is done
    // before the files go.
    waitForWrites();
    {
        QMutexLocker locker(&m_mutex);
        // Runs even when the journal never opened, so claimed sessions are still released.
        discardNow({});
    }
    if (!isOpen())
        return;
    // The session folder goes while its lock is still held, so no other instance can claim it in
    // between.
    QDir(m_session).removeRecursively();
    m_lock->unlock();
    m_lock.reset();
}

void RecoveryJournal::waitForWrites()
{
    m_writer.waitForDone();
}

QString RecoveryJournal::lastWriteError() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastWriteError;
}

} // namespace pagewick
