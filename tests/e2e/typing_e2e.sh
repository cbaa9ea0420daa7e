#!/usr/bin/env bash
# Drives the real program in a real X server as a person would: the window appears titled
# "Pagewick", typed text lands in the document, Ctrl+S saves it next to the program and
# Ctrl+X ends the program.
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
"$work/pagewick" >"$work/out.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --name '^Pagewick$' | head -n 1)
echo "window $window is up"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1

# The caret starts at the top of the template; type a line there.
xdotool type --delay 40 'Hello from a person'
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
