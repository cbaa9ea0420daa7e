#!/usr/bin/env bash
# A person types a line (every space opens the tag list, which Space closes and Enter answers
# with its first entry), saves with Ctrl+S next to the program and leaves with Ctrl+X.
source "$(dirname "$0")/lib.sh"

start_program
main_window

# The caret starts at the top of the template; type a line there.
type_words Hello from a person
xdotool key Return
sleep 0.3
# Enter in the list inserts its first entry, and the space follows it.
xdotool key space
find_window '^Tag list$' >/dev/null || fail "Space did not open the tag list"
sleep 0.2
xdotool key Return
window_gone '^Tag list$'
xdotool key Return
sleep 0.3
xdotool key ctrl+s
sleep 1

saved="$work/program/noname1.htm"
[ -f "$saved" ] || fail "Ctrl+S wrote no noname1.htm"
head -n 1 "$saved" | grep -q '^Hello from a person' \
  || fail "the saved page does not start with the typed text: $(head -n 3 "$saved")"
head -c 200 "$saved" | grep -q $'person\r$' || fail "Enter did not type the page's own CR LF"
[ "$(sed -n 2p "$saved")" = $'<!-- --> \r' ] \
  || fail "the tag list did not insert its first entry before the typed space"

# Nothing is changed after the save apart from the releases of Ctrl and S, which mark the
# page changed: Exit asks; answer No with the keyboard.
xdotool key ctrl+x
find_window '^Exit$' >/dev/null || fail "Exit did not ask about the changed page"
xdotool key n
program_ended
[ -z "$(find "$recovery" -type f 2>/dev/null)" ] || fail "a clean exit left files in $recovery"
echo "PASS: typed, saved and exited"
