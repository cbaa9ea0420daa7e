#include "workspace/recoveryjournal.h"

#include "workspace/fileio.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>

namespace pagewick {

namespace {

const QByteArray kMagic = QByteArrayLiteral("Pagewick journal 1");
const QString kSessionPrefix = QStringLiteral("session-");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kJournalSuffix = QStringLiteral(".journal");

QByteArray encodingWord(TextEncoding encoding, bool bom)
{
    if (encoding == TextEncoding::Windows1252)
        return QByteArrayLiteral("Windows-1252");
    return bom ? QByteArrayLiteral("UTF-8 with BOM") : QByteArrayLiteral("UTF-8");
}

// The text as UTF-16 little-endian code units: every QString, lone surrogates included,
// goes to disk and back unchanged.
QByteArray utf16Bytes(const QString& text)
{
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    auto* units = reinterpret_cast<char16_t*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        units[i] = qToLittleEndian(units[i]);
#endif
    return bytes;
}

QString textFromUtf16(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        units[i] = qFromLittleEndian<char16_t>(bytes.data() + 2 * i);
    return text;
}

} // namespace

QByteArray encodeJournal(const JournalRecord& record)
{
    const QByteArray body = utf16Bytes(record.text);
    QByteArray out;
    out.reserve(body.size() + 256);
    out += kMagic + '\n';
    out += "name: " + QUrl::toPercentEncoding(record.name) + '\n';
    out += "encoding: " + encodingWord(record.encoding, record.bom) + '\n';
    out += "length: " + QByteArray::number(record.text.size()) + '\n';
    out += "sha256: " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    out += '\n';
    out += body;
    return out;
}

std::optional<JournalRecord> decodeJournal(const QByteArray& bytes)
{
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    if (lines.isEmpty() || lines.first() != kMagic)
        return std::nullopt;
    QByteArray name, encoding, length, hash;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return std::nullopt;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "name")
            name = value;
        else if (key == "encoding")
            encoding = value;
        else if (key == "length")
            length = value;
        else if (key == "sha256")
            hash = value;
    }
    bool numeric = false;
    const qsizetype units = length.toLongLong(&numeric);
    const QByteArrayView body = QByteArrayView(bytes).sliced(headerEnd + 2);
    if (!numeric || units < 0 || body.size() != units * 2)
        return std::nullopt;
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() != hash)
        return std::nullopt;
    JournalRecord record;
    record.name = QUrl::fromPercentEncoding(name);
    if (encoding == encodingWord(TextEncoding::Windows1252, false)) {
        record.encoding = TextEncoding::Windows1252;
    } else if (encoding == encodingWord(TextEncoding::Utf8, false)) {
        record.encoding = TextEncoding::Utf8;
    } else if (encoding == encodingWord(TextEncoding::Utf8, true)) {
        record.encoding = TextEncoding::Utf8;
        record.bom = true;
    } else {
        return std::nullopt;
    }
    record.text = textFromUtf16(body);
    return record;
}

QString recoveryQuestion(const QStringList& names)
{
    QString text = QStringLiteral("Pagewick ended without saving these documents:\r\n\r\n");
    for (const QString& name : names)
        text += name + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nRecover them ? Yes opens each one as it was, marked changed;"
                           " No discards them.");
    return text;
}

QString damagedJournalMessage(const QStringList& keptAside)
{
    QString text = QStringLiteral("These recovery files are damaged and were not opened:\r\n\r\n");
    for (const QString& path : keptAside)
        text += QDir::toNativeSeparators(path) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nThey are kept where they are, in case their text is needed.");
    return text;
}

RecoveryJournal::RecoveryJournal(QString folder) : m_folder(std::move(folder))
{
    // One writer thread: files are written and removed in the order they were asked for.
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(-1);
}

RecoveryJournal::~RecoveryJournal()
{
    m_writer.waitForDone();
}

QString RecoveryJournal::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/recovery");
}

bool RecoveryJournal::open()
{
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("The folder %1 cannot be made.").arg(m_folder);
        return false;
    }
    const QString name = kSessionPrefix + QString::number(QCoreApplication::applicationPid())
        + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
    const QString session = QDir(m_folder).filePath(name);
    auto lock = std::make_unique<QLockFile>(session + kLockSuffix);
    // Held for the whole run; it goes stale only when this process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) || !QDir().mkpath(session)) {
        m_error = QStringLiteral("The journal of unsaved work cannot be kept in %1.").arg(m_folder);
        return false;
    }
    m_session = session;
    m_lock = std::move(lock);
    return true;
}

QList<LeftoverJournal> RecoveryJournal::claimLeftovers()
{
    QList<LeftoverJournal> found;
    const QDir root(m_folder);
    const QFileInfoList sessions = root.entryInfoList(
        {kSessionPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& session : sessions) {
        if (session.absoluteFilePath() == QFileInfo(m_session).absoluteFilePath())
            continue;
        auto lock = std::make_unique<QLockFile>(session.absoluteFilePath() + kLockSuffix);
        lock->setStaleLockTime(0);
        // A live instance holds its lock: its journal is its own business.
        if (!lock->tryLock(0))
            continue;
        const QFileInfoList files
            = QDir(session.absoluteFilePath())
                  .entryInfoList({QLatin1Char('*') + kJournalSuffix}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            const ReadResult read = readWholeFile(file.absoluteFilePath());
            LeftoverJournal journal{file.absoluteFilePath(), std::nullopt};
            if (read.bytes)
                journal.record = decodeJournal(*read.bytes);
            found << journal;
        }
        m_claims.push_back(std::move(lock));
    }
    return found;
}

void RecoveryJournal::discard(const QList<LeftoverJournal>& journals)
{
    for (const LeftoverJournal& journal : journals)
        QFile::remove(journal.file);
    releaseClaims();
}

void RecoveryJournal::releaseClaims()
{
    // A claimed session that holds nothing more goes, lock file and all.
    for (auto& lock : m_claims) {
        const QString lockPath = lock->fileName();
        const QString session = lockPath.chopped(kLockSuffix.size());
        QDir dir(session);
        if (dir.exists() && dir.isEmpty())
            dir.removeRecursively();
        if (!dir.exists())
            lock->unlock(); // removes the lock file
    }
    m_claims.clear();
}

QString RecoveryJournal::keepAside(const LeftoverJournal& journal)
{
    const QString aside = QDir(m_folder).filePath(QStringLiteral("damaged"));
    QDir().mkpath(aside);
    const QFileInfo info(journal.file);
    QString target
        = QDir(aside).filePath(info.dir().dirName() + QLatin1Char('-') + info.fileName());
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(aside).filePath(info.dir().dirName() + QLatin1Char('-') + QString::number(n)
                                      + QLatin1Char('-') + info.fileName());
    if (!QFile::rename(journal.file, target))
        return journal.file;
    return target;
}

QString RecoveryJournal::fileOf(int slot) const
{
    return QDir(m_session).filePath(QStringLiteral("slot-%1").arg(slot) + kJournalSuffix);
}

void RecoveryJournal::write(int slot, JournalRecord record)
{
    if (!isOpen())
        return;
    const QString path = fileOf(slot);
    // The record's text is an implicitly shared copy: handing it over copies nothing. The
    // writer's first step is a copy of its own, which lets the shared text go: otherwise the
    // next key typed while the file is written would copy the whole text before it is shown.
    m_writer.start([this, path, record = std::move(record)]() mutable {
        record.text = QString(record.text.constData(), record.text.size());
        const std::optional<QString> error = writeFileAtomically(path, encodeJournal(record));
        QMutexLocker locker(&m_errorMutex);
        m_lastWriteError = error.value_or(QString());
    });
}

void RecoveryJournal::remove(int slot)
{
    if (!isOpen())
        return;
    const QString path = fileOf(slot);
    m_writer.start([path] { QFile::remove(path); });
}

void RecoveryJournal::clear()
{
    waitForWrites();
    if (!isOpen())
        return;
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
    QMutexLocker locker(&m_errorMutex);
    return m_lastWriteError;
}

} // namespace pagewick
