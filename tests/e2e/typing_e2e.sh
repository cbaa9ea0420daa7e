#!/usr/bin/env bash
# A person types a line (every space opens the tag list, which Space closes and Enter answers
# with its first entry), saves with Ctrl+S next to the program, types and takes it back with
# Ctrl+Z, saves again and leaves with Ctrl+X.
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
cmp -s <(tail -c 9 "$saved") <(printf '</HTML>\r\n') \
  || fail "the saved page does not end as the page does: $(tail -c 20 "$saved" | od -c)"

# Undo from the keyboard steps back one change per press, Redo forward: three letters typed at
# the end, Ctrl+Z three times and Ctrl+Y once leave the page as saved with one letter after it.
cp "$saved" "$work/expected.htm"
printf 'a' >>"$work/expected.htm"
xdotool key ctrl+End
xdotool type --delay 40 'abc'
xdotool key ctrl+z ctrl+z ctrl+z ctrl+y
sleep 0.3
before_save=$(stat -c %i "$saved")
xdotool key ctrl+s
for _ in $(seq 100); do
  [ "$(stat -c %i "$saved")" != "$before_save" ] && break
  sleep 0.1
done
same_bytes "$saved" "$work/expected.htm"

# The releases of Ctrl and S change nothing: Exit asks nothing.
xdotool key ctrl+x
if find_window '^Exit$' 30 >/dev/null; then
  fail "Exit asked about a page that nothing changed since its save"
fi
program_ended
[ -z "$(find "$recovery" -type f 2>/dev/null)" ] || fail "a clean exit left files in $recovery"
echo "PASS: typed, saved and exited"
