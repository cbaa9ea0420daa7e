#pragma once
// Whole-file reads and the one atomic writer every save goes through. Only regular files are
// read or replaced: a pipe, a device or a folder is refused at once, without ever waiting on
// it, and a file too large to edit is refused before it is read.

#include "platform/filekind.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace pagewick {

// The largest file that is read for editing. The edit control needs about eight bytes of
// memory for every character of a page with lines of ordinary length, so a 64 MB file already
// takes half a gigabyte; beyond that a machine with a few gigabytes runs out of memory.
inline constexpr qint64 kMaxEditableBytes = 64 * 1024 * 1024;

// Writes size bytes from data to the open file fd and returns what write(2) returns (errno
// set on failure).
using WriteCall = qint64 (*)(int fd, const char* data, qint64 size);

// What the file code may ask of the machine. The defaults are the real ones; tests lower the
// size limit, or put in a write that fails like a full disk, to meet those cases without
// making a huge file or filling a disk.
struct FileAccess {
    qint64 sizeLimit = kMaxEditableBytes;
    WriteCall write = nullptr; // nullptr: the system's write(2)
    // The written file is readable and writable by its owner only (0600), whatever it was.
    bool ownerOnly = false;
};

enum class ReadFailure { None, Missing, NotRegular, TooLarge, Unreadable };

struct ReadResult {
    std::optional<QByteArray> bytes;
    ReadFailure failure = ReadFailure::None;
    QString error; // why the read failed, for the user
};

// Reads a regular file whole, never more than the size limit (a failed allocation counts as
// too large).
ReadResult readWholeFile(const QString& path, const FileAccess& access = {});
// The same for the entry name (its bytes as the system has them) of the folder open as
// folderFd; a link is never followed, and counts as not a regular file.
ReadResult readWholeFileAt(int folderFd, const QByteArray& name, const FileAccess& access = {});

// Writes through a temporary file that replaces the target only when everything was
// written: a failed write leaves the old file whole. A writable file in a folder that is not
// writable cannot be replaced that way; it is written in place, which is not atomic, and
// put back as it was when that write fails and the old file could be read. A folder, pipe
// or device at path is refused. Returns the reason on failure, from the call that failed.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                           const FileAccess& access = {});

// True when anything stands at path: a file (readable or not), a folder, a pipe, a device, a
// link even when it leads nowhere. Nothing is opened.
bool pathExists(const QString& path);

// The message for a file or text the editor cannot take: "The file is too large to edit".
QString tooLargeToEdit(qint64 size, qint64 limit);

// True when the editor can take a text of this many characters: within the size limit, and
// memory for the edit control can be had now. The edit control cannot report a failed
// allocation, so it must not be handed a text it has no room for.
bool roomToEdit(qsizetype characters, const FileAccess& access = {});

} // namespace pagewick
