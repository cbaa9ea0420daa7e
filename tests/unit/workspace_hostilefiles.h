#pragma once
// Files a user may meet by bad luck or malice, made in a test's own folder (a file that cannot
// be read, a named pipe), and a record of a folder to show that nothing in it changed.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick::hostile {

// Root reads and writes any file whatever its mode, so a test run as root would not meet a
// file it may not read. The process gives that power up by entering a user namespace of its
// own: it keeps its ids but no longer overrides the permissions of files outside it. True
// when permissions now apply, checked on a file of mode 0200.
inline bool filePermissionsApply()
{
    static const bool apply = [] {
        if (::geteuid() == 0 && ::unshare(CLONE_NEWUSER) != 0)
            return false;
        QTemporaryDir dir;
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        ::chmod(QFile::encodeName(probe.fileName()).constData(), 0200);
        return !probe.open(QIODevice::ReadOnly);
    }();
    return apply;
}

inline constexpr const char* kNoPermissions
    = "file permissions do not apply to this process (root, and no user namespace could be "
      "entered): the case of a file that cannot be read is not run";

inline bool setMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

inline bool makePipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// What a folder holds: each entry's kind, mode and, for regular files that can be read, its
// bytes. Two equal snapshots mean nothing in the folder changed.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st { };
        ::lstat(path.constData(), &st);
        QByteArray record = QByteArray::number(uint(st.st_mode), 8) + " "
            + QByteArray::number(qint64(st.st_size));
        if (S_ISREG(st.st_mode)) {
            QFile file(dir.filePath(name));
            record += file.open(QIODevice::ReadOnly) ? ":" + file.readAll() : ":unreadable";
        } else if (S_ISLNK(st.st_mode)) {
            record += "->" + QFile::encodeName(QFileInfo(dir.filePath(name)).symLinkTarget());
        }
        entries.insert(name, record);
    }
    return entries;
}

} // namespace pagewick::hostile
