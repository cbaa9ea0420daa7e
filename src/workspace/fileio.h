#pragma once
// Whole-file reads and the one atomic writer every save goes through.

#include <QByteArray>
#include <QString>
#include <optional>

namespace pagewick {

struct ReadResult {
    std::optional<QByteArray> bytes;
    QString error; // why the read failed, for the user
};

ReadResult readWholeFile(const QString& path);

// Writes through a temporary file that replaces the target only when everything was
// written: a failed write leaves the old file whole. Returns the reason on failure.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);

// True when the file can be opened for reading (a folder cannot).
bool fileExists(const QString& path);

} // namespace pagewick
