/*
 * Builds the live-preview script element and splices it into the bytes of a served page.
 * reloadScript fills the channel path into a fixed script text, and withReloadScript places the
 * result just before the page's closing body tag. In the browser, the script opens a WebSocket to
 * that path on the page's own host. It reloads the page, refreshes same-origin style sheets, or
 * navigates when a message asks. Across the reloads it triggers, it carries the scroll position in
 * session storage.
 */
#include "reloadscript.h"

namespace pagewick {

namespace {

// The scroll position is kept in the tab's session storage across a reload, under the page's
// path, and taken back (and forgotten) once the page has loaded, so that a reload by hand
// later starts where the browser puts it.
constexpr const char* kScript = R"(<script data-pagewick-live>
(function () {
  var self = document.currentScript;
  var key = "pagewick-scroll:" + location.pathname;
  function restore(forget) {
    var kept = sessionStorage.getItem(key);
    if (!kept) return;
    var xy = kept.split(",");
    window.scrollTo(Number(xy[0]), Number(xy[1]));
    if (forget) sessionStorage.removeItem(key);
  }
  function keep() {
    sessionStorage.setItem(key, window.scrollX + "," + window.scrollY);
  }
  function restyle() {
    var stamp = String(Date.now());
    document.querySelectorAll("link[rel~='stylesheet' i]").forEach(function (link) {
      var url = new URL(link.href, location.href);
      if (url.origin !== location.origin) return;
      url.searchParams.set("pagewick-styles", stamp);
      link.href = url.href;
    });
  }
  // The browser's own restoring would come after ours, and lands elsewhere on a page
  // that changed above the place.
  history.scrollRestoration = "manual";
  restore(false);
  if (document.readyState === "complete") restore(true);
  else window.addEventListener("load", function () { restore(true); });
  var channel = new WebSocket("ws://" + location.host + "@CHANNEL@");
  channel.onopen = function () {
    if (self) self.setAttribute("data-pagewick-live", "open");
  };
  channel.onmessage = function (event) {
    var message = String(event.data);
    if (message === "reload") {
      keep();
      location.reload();
    } else if (message === "styles") {
      restyle();
    } else if (message.indexOf("show ") === 0) {
      var path = message.slice(5);
      if (path === location.pathname) { keep(); location.reload(); }
      else location.href = path;
    }
  };
  window.addEventListener("pagehide", function () { channel.close(); });
})();
</script>
)";

} // namespace

QByteArray reloadScript(const QByteArray& channelPath)
{
    QByteArray script(kScript);
    script.replace("@CHANNEL@", channelPath);
    return script;
}

QByteArray withReloadScript(const QByteArray& page, const QByteArray& script)
{
    // QByteArray::toLower changes bytes one for one, so an index in the lowered copy is the same
    // index in page. Searching without ">" also finds "</BODY >". For "<body>x</BODY></html>" at
    // is 7.
    const qsizetype at = page.toLower().lastIndexOf("</body");
    // A page with no closing body tag, such as a fragment, gets the script at its very end, where
    // browsers still run it.
    if (at < 0)
        return page + script;
    QByteArray out = page;
    out.insert(at, script);
    return out;
}

} // namespace pagewick
