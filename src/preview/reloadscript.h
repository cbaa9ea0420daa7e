#pragma once
// The small script the live preview adds to every page it serves (never to the document
// itself): it keeps a channel open to the server and obeys what comes over it.
//   "reload"      reload the page, keeping its scroll position
//   "styles"      load the page's style sheets again, without reloading the page
//   "show <path>" go to the page at path (the editor shows another document)

#include <QByteArray>

namespace pagewick {

// The script element for a server whose channel is at channelPath (absolute, on the same
// host and port as the page).
QByteArray reloadScript(const QByteArray& channelPath);

// page with script placed before its last "</body>" (in any letter case), or at its end when
// it has none. The script is ASCII, so the page keeps its encoding.
QByteArray withReloadScript(const QByteArray& page, const QByteArray& script);

} // namespace pagewick
