#pragma once
// The journal of unsaved work: a copy of every changed document, kept in a per-user folder
// so that a crash, a kill or a power cut loses at most the last few seconds of typing.
//
// Each running instance writes into a session folder of its own, held by a lock file; the
// journal files of a session whose lock is free belong to a run that ended without cleaning
// up, and are offered back at start-up. Files are written through the atomic writer on a
// worker thread, one at a time and in order, so the user-interface thread never waits for
// the disk. A journal file carries the document's name, its encoding and a checksum of its
// text; a file that fails the checksum is never opened as a document.

#include "workspace/textcodec.h"

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QStringList>
#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace pagewick {

struct JournalRecord {
    QString name; // the document's name, as its slot holds it
    TextEncoding encoding = TextEncoding::Windows1252;
    bool bom = false;
    QString text; // the document's exact text

    bool operator==(const JournalRecord&) const = default;
};

// The bytes of a journal file, and back. Nothing comes back from a file that is cut short,
// altered or not a journal at all.
QByteArray encodeJournal(const JournalRecord& record);
std::optional<JournalRecord> decodeJournal(const QByteArray& bytes);

// What the user is told at start-up about an earlier run's journal.
inline constexpr QLatin1String kRecoveryCaption{"Recover unsaved work"};
// The question offering the named documents back (Yes recovers them, No discards them).
QString recoveryQuestion(const QStringList& names);
// The notice about journal files that could not be read and were kept aside.
QString damagedJournalMessage(const QStringList& keptAside);

// A journal file left by an earlier run.
struct LeftoverJournal {
    QString file;
    std::optional<JournalRecord> record; // nothing: the file is damaged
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

    // Makes and locks this run's session folder. False (with errorString()) when the
    // folder cannot be made; the journal then writes nothing.
    bool open();
    bool isOpen() const { return m_lock != nullptr; }
    QString errorString() const { return m_error; }
    QString sessionFolder() const { return m_session; }

    // The journal files of earlier runs that no running instance owns. Their sessions stay
    // claimed by this instance until they are discarded, so no other instance offers them.
    QList<LeftoverJournal> claimLeftovers();
    // Deletes claimed files (after they were recovered, or when the user declined them) and
    // the sessions they emptied.
    void discard(const QList<LeftoverJournal>& journals);
    // Moves a damaged file into the "damaged" folder beside the sessions, where it stays.
    // Returns its new path.
    QString keepAside(const LeftoverJournal& journal);

    // Queues the journal of one slot (replacing its earlier one) or its removal.
    void write(int slot, JournalRecord record);
    void remove(int slot);
    // A clean end: every file of this run goes, and the session with it.
    void clear();
    // Waits until every queued write and removal is done.
    void waitForWrites();
    // The reason the last journal write failed, or an empty text.
    QString lastWriteError() const;

    QString fileOf(int slot) const;

private:
    void releaseClaims();

    QString m_folder;
    QString m_session;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    std::vector<std::unique_ptr<QLockFile>> m_claims;
    QThreadPool m_writer;
    mutable QMutex m_errorMutex;
    QString m_lastWriteError;
};

} // namespace pagewick
