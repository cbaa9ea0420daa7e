#pragma once
// The files and folders an address being typed in href, src, action or srcset can go on with,
// relative to the page's folder: what a completion list of kind Path shows. Reads one folder
// and nothing else; meant for a worker thread, since a folder may hold tens of thousands of
// files.

#include "assist/completion.h"

#include <QList>
#include <QString>

#include <atomic>

namespace pagewick {

struct PathListing {
    QList<CompletionEntry> entries; // folders first, then files, by name ignoring case
    bool truncated = false;         // more names matched than the limit let through
    QString folder;                 // the folder that was read
};

// typed is the address so far ("img/ph", "../css/", "my%20photos/a"): the folder it names
// (its part up to the last "/", relative to documentFolder) is read, and the names there that
// begin with its last part, ignoring case, are listed, hidden ones only when that part begins
// with ".". Each entry's insert is the name as an address: a space as %20, "&" as &amp;,
// a folder with "/" after it. The listing stops early, empty, once cancel turns true.
PathListing listPathEntries(const QString& documentFolder, QStringView typed, int limit = 1000,
                            const std::atomic_bool* cancel = nullptr);

} // namespace pagewick
