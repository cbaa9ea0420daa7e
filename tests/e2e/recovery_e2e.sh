#!/usr/bin/env bash
# Unsaved work survives a kill: type into two documents, kill -9 the program, start it
# again, answer Yes and find both texts byte for byte; answer No and find the journal empty;
# a second instance started while the first runs does not offer the first one's work.
#
# The journal is written two seconds after the last key (and every thirty seconds while
# typing goes on), so a kill loses at most the last two seconds of typing plus the moment the
# write takes. The scenario waits for the journal before each kill, so nothing may be lost.
source "$(dirname "$0")/lib.sh"


# Waits until the journal holds $1 files.
journal_holds() {
  for _ in $(seq 100); do
    [ "$(find "$recovery" -name '*.journal' 2>/dev/null | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  fail "the journal does not hold $1 files: $(find "$recovery" -type f 2>/dev/null)"
}

# Waits until the journal holds the document named $1 at its length of $2 characters. The
# number of files alone does not tell: the new page may be journalled after the first letter
# typed into it; the whole word follows two seconds after the last key.
journal_has() {
  local file
  for _ in $(seq 100); do
    for file in $(find "$recovery" -name '*.journal' 2>/dev/null); do
      grep -a -q -x "name: $1" "$file" 2>/dev/null && grep -a -q -x "length: $2" "$file" 2>/dev/null && return 0
    done
    sleep 0.1
  done
  fail "the journal does not hold $1 at $2 characters"
}

# Ctrl+X; the Exit question comes when a document is changed: answer $1 (n or y).
leave_answering() {
  xdotool key ctrl+x
  if find_window '^Exit$' 30 >/dev/null; then
    xdotool key "$1"
  fi
}

# Saves the page under $1 through the Save As dialog, typing the path as a person would.
save_as() {
  xdotool key ctrl+a
  choose_file 'Save As' "$1"
}

# Starts the program, saves the start-up page as first.htm and types "Alpha" into it, types
# "Beta" into a new page, waits until the journal holds both and kills the program.
type_into_two_pages_and_kill() {
  start_program
  main_window
  save_as "$work/program/first.htm"
  xdotool type --delay 40 'Alpha'
  xdotool key ctrl+n
  sleep 0.5
  xdotool type --delay 40 'Beta'
  journal_has noname2.htm $((4 + ${#new_page_text}))
  journal_holds 2
  kill_program
}

echo "-- a run that is killed with unsaved work in two documents"
type_into_two_pages_and_kill

echo "-- the next run offers both; No discards them"
start_program
question=$(find_window '^Recover unsaved work$') || fail "no question about the unsaved work"
xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key n
window_gone '^Recover unsaved work$'
journal_holds 0
leave_answering n
program_ended
[ -z "$(find "$recovery" -mindepth 1 2>/dev/null)" ] || fail "a clean exit left $(ls "$recovery")"

echo "-- killed again; this time Yes brings both back, byte for byte"
rm -f "$work/program/first.htm"
type_into_two_pages_and_kill
rm -f "$work/program/first.htm"
start_program
question=$(find_window '^Recover unsaved work$') || fail "no question about the unsaved work"
xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key Return
window_gone '^Recover unsaved work$'
main_window
# Exit lists the recovered documents as changed; Yes writes each under its own name.
xdotool key ctrl+x
find_window '^Exit$' >/dev/null || fail "Exit did not ask about the recovered documents"
xdotool key y
program_ended
cmp <(printf '%s' "Alpha$new_page_text") "$work/program/first.htm" \
  || fail "first.htm is not the text typed before the kill"
cmp <(printf '%s' "Beta$new_page_text") "$work/program/noname2.htm" \
  || fail "noname2.htm is not the text typed before the kill"
[ -z "$(find "$recovery" -name '*.journal' 2>/dev/null)" ] || fail "recovered files stayed behind"

echo "-- a second instance does not offer the first one's work"
rm -f "$work/program/noname1.htm"
start_program
main_window
first_pid=$app_pid
xdotool type --delay 40 'Gamma'
journal_holds 1
"$work/program/pagewick" >>"$work/out.log" 2>&1 &
second_pid=$!
find_window '^Starting Pagewick$' >/dev/null || fail "no splash for the second instance"
sleep 0.3
xdotool key x
if find_window '^Recover unsaved work$' 40 >/dev/null; then
  fail "the second instance offered the first one's work"
fi
kill -9 "$second_pid"; wait "$second_pid" 2>/dev/null || true
journal_holds 1
app_pid=$first_pid
kill_program
start_program
find_window '^Recover unsaved work$' >/dev/null || fail "the first instance's work was lost"
xdotool key n
journal_holds 0
leave_answering n
program_ended
echo "PASS: unsaved work came back after a kill, and only to the run that owned none"
