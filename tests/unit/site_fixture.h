#pragma once
// Small sites written into a test's own temporary folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

namespace pagewick::sitefixture {

// Writes bytes to root/relativePath, making the folders on the way.
inline bool put(const QString& root, const QString& relativePath, const QByteArray& bytes)
{
    const QString path = QDir(root).filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The lines joined, each ended by ending.
inline QByteArray lines(const QStringList& lines, const char* ending)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + ending;
    return out;
}

// Every regular file below root with its bytes, by relative path: equal records mean nothing
// changed.
inline QMap<QString, QByteArray> contents(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDir dir(root);
    const QStringList found
        = QDir(root).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : found) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isDir()) {
            for (auto [inner, bytes] : contents(path).asKeyValueRange())
                files.insert(name + u'/' + inner, bytes);
            continue;
        }
        QFile file(path);
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)");
    }
    return files;
}

} // namespace pagewick::sitefixture
