#!/usr/bin/env bash
# What every end-to-end scenario shares: a real X server with a window manager, the real
# program run from a folder of the scenario's own (it keeps its documents beside itself) with
# a home of its own (settings and the journal of unsaved work stay inside), and the moves of
# a person at the keyboard.
#
# A scenario sources this file with the program's path as $1, then calls start_program.

set -euo pipefail
binary="$1"

for tool in Xvfb openbox xdotool xdpyinfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "${app_pid:-}" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  # A process that outlived its kill (a browser's helpers) may still be writing into the
  # folder: try again briefly, and never let the tidy-up decide the scenario's result.
  for _ in 1 2 3 4 5; do rm -rf "$work" 2>/dev/null && break; sleep 0.2; done
  [ -e "$work" ] && echo "note: could not remove $work" >&2
  return 0
}
trap cleanup EXIT

mkdir -p "$work/program" "$work/home"
cp "$binary" "$work/program/pagewick"
export HOME="$work/home"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=detect_leaks=0
# The journal of unsaved work, as the program keeps it under this home.
recovery="$XDG_DATA_HOME/Pagewick/recovery"

display=""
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

# E2E_SHOT=picture.png keeps a picture of the screen as it stood at a failure.
fail() {
  if [ -n "${E2E_SHOT:-}" ]; then import -window root "$E2E_SHOT" 2>/dev/null || true; fi
  echo "FAIL: $*"
  [ -f "$work/out.log" ] && tail -n 20 "$work/out.log"
  exit 1
}

# The id of the first shown window whose name matches $1, waiting up to $2 tenths of a
# second (default 300). A search can fail while windows come and go: ask again.
find_window() {
  local found
  for _ in $(seq "${2:-300}"); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until no shown window's name matches $1.
window_gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "the window \"$1\" did not close"
}

# Starts the program, passes the splash with a key and waits for the main window.
start_program() {
  "$work/program/pagewick" "$@" >>"$work/out.log" 2>&1 &
  app_pid=$!
  find_window '^Starting Pagewick$' >/dev/null || fail "no splash window"
  sleep 0.3
  xdotool key x
}

# The main window, brought to the front; its id is left in $main_id.
main_id=""
main_window() {
  main_id=$(find_window '^Pagewick$') || fail "no main window"
  xdotool windowactivate --sync "$main_id" 2>/dev/null || xdotool windowfocus --sync "$main_id"
  sleep 0.5
}

# Types the words with a space between them. The space bar opens the tag list first: Space
# closes it, and the space is then typed in the document.
type_words() {
  local first=1
  for word in "$@"; do
    if [ $first -eq 0 ]; then
      xdotool key space
      find_window '^Tag list$' >/dev/null || fail "Space did not open the tag list"
      sleep 0.2
      xdotool key space
      window_gone '^Tag list$'
      # The window manager gives the main window the focus back a moment later.
      [ -z "$main_id" ] || window_active "$main_id"
    fi
    first=0
    xdotool type --delay 40 -- "$word"
  done
}

# Waits for the program to end by itself and checks that it ended well.
program_ended() {
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
  wait "$app_pid" || fail "the program ended with an error"
  app_pid=""
}

# Ends the program as a crash or a power cut would.
kill_program() {
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Waits until the window $1 has the keyboard focus: the window manager gives a new window the
# focus a moment after it appears, and keys sent before that land in the window behind it.
window_active() {
  for _ in $(seq 100); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window \"$(xdotool getwindowname "$1" 2>/dev/null)\" did not take the focus"
}

# Waits for a window named $1 to appear and take the focus; its id is left in $window.
window=""
window_opens() {
  window=$(find_window "$1") || fail "no window \"$1\" came up"
  window_active "$window"
}

# Waits for the window named $1 to close and for the window behind it ($2, the main window
# unless given) to have the focus back.
window_closes() {
  window_gone "$1"
  window_active "${2:-$main_id}"
}

# Whether one of the main window's menus is shown: a window of the program's beside the main
# window, while no dialog is open.
menu_shown() {
  local id
  for id in $(xdotool search --onlyvisible --class pagewick 2>/dev/null); do
    [ "$id" != "$main_id" ] && return 0
  done
  return 1
}

# Opens the Html menu with Alt+H and runs its entry $1 (0 is the first): the entries have no
# access keys, so the arrow keys walk down to it.
html_menu_entry() {
  window_active "$main_id"
  xdotool key alt+h
  for _ in $(seq 100); do
    menu_shown && break
    sleep 0.1
  done
  menu_shown || fail "Alt+H did not open the Html menu"
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# Answers the file dialog whose caption is $1 ("Open" or "Save As": a Qt file dialog with its
# file-name box focused) with the full path $2, as a person types it; the focus goes back to
# the window $3 (the main window unless given).
choose_file() {
  window_opens "^$1\$"
  xdotool type --delay 20 "$2"
  xdotool key Return
  window_closes "^$1\$" "${3:-$main_id}"
}

# Waits until the file $1 exists (saves replace a file whole, so it is complete once there).
file_appears() {
  for _ in $(seq 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  fail "$1 was not written"
}

# Fails unless the file $1 holds exactly the bytes of the file $2, showing where they part.
same_bytes() {
  cmp -s "$1" "$2" && return 0
  echo "--- expected $2, then what $1 holds (cat -A):"
  diff <(cat -A "$2") <(cat -A "$1") | head -n 40 || true
  fail "$1 is not what the program's rules say it must hold"
}

# Every argument a line, each ending in CR LF.
lines() { printf '%s\r\n' "$@"; }

# The text of every new document (New, and the page at start-up), line ends and all.
new_page_text=$'<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">\r\n<HTML>\r\n<HEAD>\r\n<TITLE>your title</TITLE>\r\n<META name="description" content="page description">\r\n<Meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">\r\n<META name="generator" content="Quillet v2.5">\r\n</head>\r\n<body>\r\n\r\n</BODY>\r\n</HTML>\r\n'

# The text on the clipboard, as another program reads it.
clipboard_text() {
  xclip -o -selection clipboard 2>/dev/null
}
