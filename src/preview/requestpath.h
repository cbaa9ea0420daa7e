#pragma once
// Which file of a folder tree a request path names, or why it names none. Only the folder tree
// is ever reachable: every segment is taken apart from its percent encodings before it is
// judged, "." and ".." never pass in any spelling, and a link that leads out of the tree is
// refused by where it leads, not by its name.

#include <QByteArray>
#include <QString>

namespace pagewick {

enum class RequestVerdict {
    File,      // path names a file (it may not exist on disk: a document held in memory)
    Forbidden, // a name that reaches, or tries to reach, outside the tree; a folder
    NotFound,  // another token, or nothing of the tree by that name
};

struct ResolvedRequest {
    RequestVerdict verdict = RequestVerdict::NotFound;
    // For a file: its canonical path when it exists, otherwise the canonical path of its
    // folder joined with its name. Always inside root.
    QString path;
};

// encodedPath is the request's path as it came (percent encodings kept), made of "/", the
// token, "/" and the file's path relative to root. root is a canonical folder path.
ResolvedRequest resolveRequestPath(const QByteArray& encodedPath, const QString& token,
                                   const QString& root);

// The canonical path of absolutePath: the file's own when it exists, otherwise its folder's
// joined with its name, so that a document not yet saved compares like one on disk. Empty
// when not even the folder exists.
QString canonicalDocumentPath(const QString& absolutePath);

// True when path is root itself or lies below it (both canonical).
bool isInsideFolder(const QString& path, const QString& root);

// The request path that names file (canonical, inside root) under token, percent-encoded.
QByteArray requestPathFor(const QString& file, const QString& token, const QString& root);

} // namespace pagewick
