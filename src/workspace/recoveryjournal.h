#pragma once
// The journal of unsaved work: a copy of every changed document, kept in a per-user folder
// so that a crash, a kill or a power cut loses at most the last few seconds of typing.
//
// Each running instance writes into a session folder of its own, held by a lock file; the
// journal files of a session whose lock is free belong to a run that ended without cleaning
// up, and are offered back at start-up. Files are written through the atomic writer on a
// worker thread, one at a time and in order, so the user-interface thread never waits for
// the disk. A journal file carries the document's name, its encoding and a checksum of its
// text; a file that fails the checksum is never opened as a document. The folders are
// readable by their owner only (0700), the files too (0600). Files are never reached through
// a link, and names are taken as the bytes the system has them, valid UTF-8 or not.

#include "workspace/fileio.h"
#include "text/textcodec.h"

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace pagewick {

struct JournalRecord {
    QString name; // the document's name, as its slot holds it
    FileFormat format;
    QString text; // the document's exact text

    bool operator==(const JournalRecord&) const = default;
};

// Every text that can be edited has a journal: up to the editing limit, in characters.
inline constexpr qint64 kMaxJournalCharacters = kMaxEditableBytes;
// Room for the header: the name of a document with the longest path, percent-encoded.
inline constexpr qint64 kMaxJournalHeaderBytes = 64 * 1024;
// The largest journal file that is read: the text is kept as two bytes a character.
inline constexpr qint64 kMaxJournalBytes = kMaxJournalHeaderBytes + 2 * kMaxJournalCharacters;

// The bytes of a journal file, and back. Nothing comes back from a file that is cut short,
// altered or not a journal at all; why, when given, then says which.
QByteArray encodeJournal(const JournalRecord& record);
std::optional<JournalRecord> decodeJournal(QByteArrayView bytes, QString* why = nullptr);

// What the user is told at start-up about an earlier run's journal.
inline constexpr QLatin1String kRecoveryCaption{"Recover unsaved work"};
// The caption of the notice that the journal cannot be written.
inline constexpr QLatin1String kJournalCaption{"Unsaved work"};
// The status bar's mark while the journal cannot be written.
inline constexpr QLatin1String kNotJournalledMark{"Unsaved work not journalled"};
// The question offering the named documents back (Yes recovers them, No discards them).
QString recoveryQuestion(const QStringList& names);
// The notice about journal files that could not be read and were moved into damagedFolder;
// each entry is the file's new path and why it was not opened.
QString damagedJournalMessage(const QList<QPair<QString, QString>>& keptAside,
                              const QString& damagedFolder);
// The notice about documents not recovered because the workspace was full.
QString notRecoveredMessage(const QStringList& names, const QStringList& files);
// The notice that the journal in folder cannot be written, and why.
QString journalFailureMessage(const QString& folder, const QString& reason);

// A journal file left by an earlier run.
struct LeftoverJournal {
    QString file;                        // its path, for the user
    QByteArray localPath;                // its path as the system's bytes
    std::optional<JournalRecord> record; // nothing: the file is damaged
    QString problem;                     // why it is damaged
};

class RecoveryJournal {
public:
    // folder: where the sessions live, normally defaultFolder().
    explicit RecoveryJournal(QString folder);
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    // The per-user folder: the application data location + "/recovery".
    static QString defaultFolder();
    QString folder() const { return m_folder; }
    // Where damaged files are kept: "damaged" in the folder.
    QString damagedFolder() const;

    // Makes and locks this run's session folder. False (with errorString()) when the
    // folder cannot be made; the next write tries again.
    bool open();
    bool isOpen() const { return m_lock != nullptr; }
    QString errorString() const { return m_error; }
    QString sessionFolder() const { return m_session; }

    // How the files are written; tests put in a write that fails or stops.
    void setFileAccess(const FileAccess& access);

    // Called on the writer thread after every write with the slot and the reason it failed,
    // or an empty text when it succeeded. The listener must not call back into the journal.
    using WriteListener = std::function<void(int slot, const QString& error)>;
    void setWriteListener(WriteListener listener);

    // The journal files of earlier runs that no running instance owns. Their sessions stay
    // claimed by this instance until they are discarded, so no other instance offers them.
    QList<LeftoverJournal> claimLeftovers();
    // Deletes claimed files once every write asked for so far is done (after the user
    // declined them), and lets their sessions go.
    void discard(const QList<LeftoverJournal>& journals);
    // Deletes claimed files that were recovered once their documents are journalled again:
    // after the writes asked for so far, and only while no slot's journal fails to be
    // written; until then they stay, claimed, and a kill leaves them to be offered again.
    void discardOnceRewritten(const QList<LeftoverJournal>& journals);
    // Moves a damaged file into damagedFolder(), where it stays. Returns its new path.
    QString keepAside(const LeftoverJournal& journal);

    // Queues the journal of one slot (replacing its earlier one) or its removal.
    void write(int slot, JournalRecord record);
    void remove(int slot);
    // A clean end: every file of this run goes, and the session with it; recovered files
    // still waiting for their documents' journals go too, their documents being saved or
    // given up by now.
    void clear();
    // Waits until every queued write and removal is done.
    void waitForWrites();
    // The reason the last journal write failed, or an empty text.
    QString lastWriteError() const;

    QString fileOf(int slot) const;

private:
    void report(int slot, const QString& error);
    // On the writer thread.
    void discardNow(const QList<QByteArray>& paths);
    void releaseClaims();

    QString m_folder;
    QString m_session;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    QThreadPool m_writer;

    mutable QMutex m_mutex; // guards everything below, which the writer thread shares
    FileAccess m_access;
    std::vector<std::unique_ptr<QLockFile>> m_claims;
    QList<QByteArray> m_waitingDiscard; // recovered files waiting for their new journals
    QSet<int> m_failing;                // slots whose last write failed
    QString m_lastWriteError;
    WriteListener m_listener;
};

} // namespace pagewick
