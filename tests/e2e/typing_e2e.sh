#!/usr/bin/env bash
# Drives the real program in a real X server as a person would: the splash window comes
# first and a key ends it, the window appears titled "Pagewick", typed text lands in the
# document (every space opens the tag list, which Space closes and Enter answers with its
# first entry), Ctrl+S saves it next to the program and Ctrl+X ends the program.
set -euo pipefail
binary="$1"

for tool in Xvfb openbox xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
display=""
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program keeps its documents beside itself: run a copy in a folder of our own.
cp "$binary" "$work/pagewick"

for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5

export ASAN_OPTIONS=detect_leaks=0
# Settings of its own too: the user's remembered options and window place stay out of it.
export XDG_CONFIG_HOME="$work/config"
"$work/pagewick" >"$work/out.log" 2>&1 &
app_pid=$!

# The id of the first shown window whose name matches $1, waiting up to 30 s. A search can
# fail while windows come and go (one vanishes between listing and reading it): ask again.
find_window() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The splash comes before the main window; any key ends it (its timer would after 2 s).
splash=$(find_window '^Starting Pagewick$') || { echo "FAIL: no splash window"; exit 1; }
echo "splash $splash is up"
sleep 0.3
xdotool key x
window=$(find_window '^Pagewick$') || { echo "FAIL: no main window"; exit 1; }
echo "window $window is up"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1

# Presses Space in the editor and waits for the tag list it opens.
open_tag_list() {
  xdotool key space
  find_window '^Tag list$' >/dev/null || { echo "FAIL: Space did not open the tag list"; exit 1; }
  sleep 0.2
}

# Waits until the tag list has closed.
tag_list_closed() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name '^Tag list$' 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  echo "FAIL: the tag list did not close"
  exit 1
}

# Types the words with a space between them. The space bar opens the tag list first: Space
# closes it, and the space is then typed in the document.
type_words() {
  local first=1
  for word in "$@"; do
    if [ $first -eq 0 ]; then
      open_tag_list
      xdotool key space
      tag_list_closed
    fi
    first=0
    xdotool type --delay 40 "$word"
  done
}

# The caret starts at the top of the template; type a line there.
type_words Hello from a person
xdotool key Return
sleep 0.3
# Enter in the list inserts its first entry, and the space follows it.
open_tag_list
xdotool key Return
tag_list_closed
xdotool key Return
sleep 0.3
xdotool key ctrl+s
sleep 1

saved="$work/noname1.htm"
if [ ! -f "$saved" ]; then
  echo "FAIL: Ctrl+S wrote no noname1.htm"
  cat "$work/out.log"
  exit 1
fi
if ! head -n 1 "$saved" | grep -q '^Hello from a person'; then
  echo "FAIL: the saved page does not start with the typed text:"
  head -n 3 "$saved"
  exit 1
fi
if ! head -c 200 "$saved" | grep -q $'person\r$'; then
  echo "FAIL: Enter did not type the page's own CR LF"
  exit 1
fi
if [ "$(sed -n 2p "$saved")" != $'<!-- --> \r' ]; then
  echo "FAIL: the tag list did not insert its first entry before the typed space:"
  sed -n 2p "$saved" | od -c | head -3
  exit 1
fi

# Nothing is changed after the save apart from the releases of Ctrl and S, which mark the
# page changed: Exit asks; answer No with the keyboard.
xdotool key ctrl+x
sleep 1
xdotool key n 2>/dev/null || true
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "FAIL: the program did not end after Exit"
  exit 1
fi
wait "$app_pid" || { echo "FAIL: the program ended with an error"; cat "$work/out.log"; exit 1; }
app_pid=""
echo "PASS: typed, saved and exited"
