#include "fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick {

namespace {

// Memory the edit control and the history may need per character of a text, with room to
// spare; measured at about eight bytes per character for pages of ordinary lines.
constexpr qint64 kEditorBytesPerCharacter = 16;

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

ReadResult readFailure(ReadFailure failure, QString error)
{
    return {std::nullopt, failure, std::move(error)};
}

ReadResult readFailure(int error)
{
    const ReadFailure failure
        = (error == ENOENT || error == ENOTDIR) ? ReadFailure::Missing : ReadFailure::Unreadable;
    return readFailure(failure, qt_error_string(error));
}

ReadResult readOpenFile(int fd, qint64 size, qint64 limit)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The file may have grown since it was measured: read on, up to the limit.
            if (done > limit)
                return readFailure(ReadFailure::TooLarge, tooLargeToEdit(done, limit));
            bytes.resize(std::min(done + 64 * 1024, limit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return readFailure(errno);
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return {std::move(bytes), ReadFailure::None, {}};
}

qint64 systemWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, std::size_t(size));
}

// Every byte, or the reason of the write that failed.
std::optional<QString> writeAll(int fd, const QByteArray& bytes, WriteCall write)
{
    constexpr qint64 kChunk = 1 << 30; // write(2) moves at most about 2 GB at once
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 n = write(fd, data, std::min(left, kChunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return qt_error_string(errno);
        if (n == 0)
            return qt_error_string(EIO);
        data += n;
        left -= n;
    }
    if (::fsync(fd) != 0 && errno != EINVAL)
        return qt_error_string(errno);
    return std::nullopt;
}

// Reads the regular file open as fd whole, within the size limit.
ReadResult readOpened(int fd, const FileAccess& access)
{
    struct stat opened { };
    if (::fstat(fd, &opened) != 0)
        return readFailure(errno);
    if (const auto why = whyNotRegular(opened.st_mode))
        return readFailure(ReadFailure::NotRegular, *why);
    try {
        // One byte more than the file holds, so that the end shows without a second buffer.
        return readOpenFile(fd, std::min<qint64>(opened.st_size, access.sizeLimit) + 1,
                            access.sizeLimit);
    } catch (const std::bad_alloc&) {
        return readFailure(ReadFailure::TooLarge, tooLargeToEdit(opened.st_size, -1));
    }
}

// The file a save really replaces: a link is followed to the file it leads to.
QString finalTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

} // namespace

ReadResult readWholeFile(const QString& path, const FileAccess& access)
{
    const QByteArray name = QFile::encodeName(path);
    // Look before opening: opening a device can do something, and a pipe could block.
    struct stat before { };
    if (::stat(name.constData(), &before) != 0)
        return readFailure(errno);
    if (const auto why = whyNotRegular(before.st_mode))
        return readFailure(ReadFailure::NotRegular, *why);
    if (before.st_size > access.sizeLimit)
        return readFailure(ReadFailure::TooLarge, tooLargeToEdit(before.st_size, access.sizeLimit));

    // Non-blocking and checked again once open: the path may have been swapped meanwhile.
    Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return readFailure(errno);
    return readOpened(file.fd, access);
}

ReadResult readWholeFileAt(int folderFd, const QByteArray& name, const FileAccess& access)
{
    struct stat before { };
    if (::fstatat(folderFd, name.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0)
        return readFailure(errno);
    if (S_ISLNK(before.st_mode))
        return readFailure(ReadFailure::NotRegular, QStringLiteral("It is a link, not a file."));
    if (const auto why = whyNotRegular(before.st_mode))
        return readFailure(ReadFailure::NotRegular, *why);
    if (before.st_size > access.sizeLimit)
        return readFailure(ReadFailure::TooLarge, tooLargeToEdit(before.st_size, access.sizeLimit));
    Descriptor file{::openat(folderFd, name.constData(),
                             O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW)};
    if (file.fd < 0 && errno == ELOOP)
        return readFailure(ReadFailure::NotRegular, QStringLiteral("It is a link, not a file."));
    if (file.fd < 0)
        return readFailure(errno);
    return readOpened(file.fd, access);
}

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                           const FileAccess& access)
{
    if (const auto why = notARegularFile(path))
        return why;
    const QFileInfo target(finalTarget(path));
    // Only a writable file in a folder that is not writable is written in place: everywhere
    // else a failed or interrupted save must leave the old file whole.
    const bool inPlace
        = target.exists() && target.isWritable() && !QFileInfo(target.path()).isWritable();
    std::optional<QByteArray> old;
    if (inPlace && target.size() <= access.sizeLimit) {
        QFile reader(target.filePath());
        if (reader.open(QIODevice::ReadOnly))
            old = reader.readAll();
    }

    QSaveFile file(path);
    file.setDirectWriteFallback(inPlace);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Before the first byte is written: the file is never readable by others, not even while
    // it is written.
    if (access.ownerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        file.cancelWriting();
        return file.errorString();
    }
    const WriteCall write = access.write ? access.write : systemWrite;
    if (const auto why = writeAll(file.handle(), bytes, write)) {
        file.cancelWriting(); // removes the temporary file; no effect on an in-place write
        if (inPlace && old && ::ftruncate(file.handle(), 0) == 0
            && ::lseek(file.handle(), 0, SEEK_SET) == 0)
            writeAll(file.handle(), *old, systemWrite);
        file.commit();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

bool pathExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString tooLargeToEdit(qint64 size, qint64 limit)
{
    const QLocale locale;
    if (limit < 0 || size <= limit)
        return QStringLiteral("The file is too large to edit: there is not enough free memory "
                              "for it.");
    return QStringLiteral("The file is too large to edit: it holds %1, and files of up to %2 "
                          "can be edited.")
        .arg(locale.formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat),
             locale.formattedDataSize(limit, 1, QLocale::DataSizeTraditionalFormat));
}

bool roomToEdit(qsizetype characters, const FileAccess& access)
{
    if (characters > access.sizeLimit)
        return false;
    // Asks for the memory without touching it, and gives it back at once. A direct call of the
    // allocation function, which the compiler may not leave out as it may a new-expression.
    void* room
        = ::operator new(std::size_t(characters * kEditorBytesPerCharacter + 1), std::nothrow);
    const bool had = room != nullptr;
    ::operator delete(room);
    return had;
}

} // namespace pagewick
