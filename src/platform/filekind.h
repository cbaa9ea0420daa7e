#pragma once
// What stands at a path, told without opening it. Only regular files are read, replaced or
// measured: opening a pipe waits until something writes to it, and opening a device can make
// it act.

#include <QString>
#include <optional>
#include <sys/types.h>

namespace pagewick {

// Why a file of this type (the st_mode of stat(2)) is not a regular file ("It is a folder, not
// a file."), or nothing when it is one.
std::optional<QString> whyNotRegular(mode_t mode);

// Why path cannot be read or replaced as a document ("It is a folder, not a file."), or
// nothing when it is a regular file or does not exist. Nothing is opened.
std::optional<QString> notARegularFile(const QString& path);

} // namespace pagewick
