#!/usr/bin/env bash
# Live preview in a real browser: F8 hands the page's address to the desktop's browser (here a
# recorder, set as the desktop's default for web addresses); headless chromium opens it. What
# is typed in the editor shows in the page without a save, the reload keeps the scroll
# position, a style sheet typed into applies without a reload, and nothing listens after Exit.
# $1 is the program.

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"

# Debian's own Python, which python3-websocket installs into.
python=/usr/bin/python3
command -v chromium >/dev/null 2>&1 || { echo "SKIP: chromium is not installed"; exit 77; }
"$python" -c 'import websocket' 2>/dev/null || { echo "SKIP: python3-websocket is not installed"; exit 77; }

# Chromium runs in a session of its own, so that its helpers (renderer, zygote, crash
# handler) end with it before the work folder is removed.
chrome_pid=""
stop_chromium() {
  [ -n "$chrome_pid" ] || return 0
  kill -- -"$chrome_pid" 2>/dev/null || true
  wait "$chrome_pid" 2>/dev/null || true
  for _ in $(seq 50); do pgrep -s "$chrome_pid" >/dev/null || break; sleep 0.1; done
  pkill -9 -s "$chrome_pid" 2>/dev/null || true
  chrome_pid=""
}
trap 'stop_chromium; cleanup' EXIT

# The desktop's browser: records the address it is given.
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cat >"$work/browser" <<SCRIPT
#!/bin/sh
printf '%s' "\$1" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
SCRIPT
chmod +x "$work/browser"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/http;\n' \
  "$work/browser" >"$XDG_DATA_HOME/applications/recorder.desktop"
printf '[Default Applications]\nx-scheme-handler/http=recorder.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

# A page long enough to scroll, and its style sheet.
mkdir -p "$work/site"
{
  lines '<html><head><link rel="stylesheet" href="style.css"></head><body>'
  lines '<p id="first">First</p>'
  for n in $(seq 200); do lines "<p>Line $n</p>"; done
  lines '</body></html>'
} >"$work/site/page.htm"
lines 'p{color:rgb(255,0,0)}' >"$work/site/style.css"
cp "$work/site/page.htm" "$work/page.orig"
cp "$work/site/style.css" "$work/style.orig"

start_program "$work/site/page.htm"
main_window

echo "-- F8 starts the live preview"
xdotool key F8
for _ in $(seq 300); do [ -f "$work/opened" ] && break; sleep 0.1; done
[ -f "$work/opened" ] || fail "F8 gave no address to the desktop's browser"
address=$(cat "$work/opened")
case "$address" in
  http://127.0.0.1:*/page.htm) ;;
  *) fail "the address given to the browser is not the page's on 127.0.0.1: $address" ;;
esac
preview_port=$(echo "$address" | sed -E 's#^http://127\.0\.0\.1:([0-9]+)/.*#\1#')

mkdir -p "$work/chrome-tmp"
TMPDIR="$work/chrome-tmp" setsid chromium --headless --no-sandbox --disable-gpu --no-first-run --no-default-browser-check \
  --remote-debugging-port=0 --user-data-dir="$work/chrome" about:blank >"$work/chrome.log" 2>&1 &
chrome_pid=$!
for _ in $(seq 300); do [ -s "$work/chrome/DevToolsActivePort" ] && break; sleep 0.1; done
[ -s "$work/chrome/DevToolsActivePort" ] || fail "headless chromium did not open its debugging port"
devtools_port=$(head -n 1 "$work/chrome/DevToolsActivePort")

"$python" "$here/live_preview_cdp.py" "$devtools_port" "$address" "$work/go" >"$work/cdp.log" 2>&1 &
cdp_pid=$!
for _ in $(seq 1200); do
  grep -q '^ready for the style sheet' "$work/cdp.log" && break
  kill -0 "$cdp_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^ready for the style sheet' "$work/cdp.log"; then
  wait "$cdp_pid" || true
  cat "$work/cdp.log"
  fail "the page in the browser did not follow the typing"
fi

echo "-- The style sheet, opened and typed into"
window_active "$main_id"
xdotool key ctrl+o
choose_file Open "$work/site/style.css"
sleep 0.5
touch "$work/go"
wait "$cdp_pid" || { cat "$work/cdp.log"; fail "the browser did not follow the style sheet"; }
cat "$work/cdp.log"

same_bytes "$work/site/page.htm" "$work/page.orig"
same_bytes "$work/site/style.css" "$work/style.orig"

echo "-- Exit"
window_active "$main_id"
xdotool key ctrl+x
window_opens '^Exit$'
xdotool key n
program_ended
if (exec 3<>"/dev/tcp/127.0.0.1/$preview_port") 2>/dev/null; then
  fail "something still listens on the live preview's port $preview_port after Exit"
fi
echo "PASS: the browser showed what was typed, kept its place, took a style sheet without a reload"
