#!/usr/bin/env bash
# An afternoon of filing, keyboard first: a text file of notes becomes a new page (Tools > Text
# to Html, F6, with links found), a word is replaced all through it (Ctrl+H), the page is saved
# into the site's folder (Save As) and closed with the editor window's Close file button; it
# is opened again from the navigator's folder tree and file list and saved (Ctrl+S); a line is
# added, Exit is cancelled once and then answered Yes. The files on disk are checked byte for
# byte at each step against what the converter, Save and Exit are specified to write.
source "$(dirname "$0")/lib.sh"

for tool in xclip xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done


# The notes: CR LF line ends, two addresses each followed by a space, an ampersand, a "<" and
# an e with an acute accent in one byte (0xE9), as a Windows editor writes it.
notes="$work/program/notes.txt"
{
  lines 'Notes for the site'
  lines 'The colour chart is at www.example.org/colours and the logo at http://example.org/logo.gif today.'
  printf 'Fish & chips < 5 euros at the caf\xe9\r\n'
} >"$notes"
mkdir -p "$work/program/site"
page="$work/program/site/notes.htm"

# The page the converter builds around the notes, as they are typed (inside <pre>, nothing
# escaped) with each address turned into a link, after "colour" became "color" everywhere.
{
  lines '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">' '<HTML>' '<HEAD>' \
    '<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">' \
    '<TITLE>My notes</TITLE>' '<META name="description" content="Personal page">' \
    '<META name="author" content="Quillet v2.5">' '</head>' \
    '<body bgcolor="White" text="Black" link="Blue" vlink="Red">'
  lines '<pre>' 'Notes for the site'
  lines 'The color chart is at <a href="www.example.org/colors">www.example.org/colors</a> and the logo at <a href="http://example.org/logo.gif">http://example.org/logo.gif</a> today.'
  printf 'Fish & chips < 5 euros at the caf\xe9\r\n'
  lines '' '</pre>'
  lines '' '</body>' '</html>'
} >"$work/converted.htm"

cd "$work/program"
start_program
main_window

echo "-- Text to Html: the notes become a new page"
xdotool key F6
window_opens '^Text to HTML$'
converter=$window
# The file box cannot be typed into: its "..." button picks the file.
xdotool key Tab space
choose_file Open "$notes" "$converter"
# From the picker: the new-page box (Space ticks it), the formatting options, the links box
# (ticked), and the page's title.
xdotool key Tab space Tab Tab space Tab
xdotool type --delay 30 'My notes'
xdotool key Return
window_closes '^Text to HTML$'

echo "-- Replace all: colour becomes color"
# Ctrl+H opens the bar at the find box; once it holds a text, Ctrl+H goes on to the
# replacement; two steps on is Replace all.
xdotool key ctrl+h
xdotool type --delay 30 'colour'
xdotool key ctrl+h
xdotool type --delay 30 'color'
xdotool key Tab Tab space
# Esc closes the bar and gives the editor the focus.
xdotool key Escape

echo "-- Save As into the site's folder"
xdotool key ctrl+a
choose_file 'Save As' "$page"
file_appears "$page"
# Save As writes the text exactly: the converted page, nothing added.
cp "$work/converted.htm" "$work/saved.htm"
same_bytes "$page" "$work/saved.htm"
[ ! -e "$work/program/ConvertedFile_2.htm" ] || fail "Save As also wrote ConvertedFile_2.htm"

echo "-- Close file, with the button beside the file label"
# Shift+Tab goes from the editor to the Close file button; Space presses it. The keys
# released in the editor since the save changed nothing, so Close asks nothing.
xdotool key shift+Tab space
if find_window '^Close$' 30 >/dev/null; then
  fail "Close file asked about a page that nothing changed since its save"
fi
# The start-up page is still open, so no "Close action" box: it is shown.
if find_window '^Close action$' 10 >/dev/null; then
  fail "closing one of two documents said the workspace was empty"
fi

echo "-- Open it again from the navigator"
# Ctrl+Tab goes to the navigator (its drive list); Tab to the folder tree, where the program's
# folder is the current one; Down to its folder "site"; Tab to the file list; Home and Enter
# open the first page there. The list is filled from the disk in the background, out of
# sight of X: a person looks at it before picking, and so does this script, for a while.
xdotool key ctrl+Tab Tab Down
sleep 2
xdotool key Tab Home Return
# Save writes the text exactly as it was read. The file keeps its bytes, so the save shows
# only as a new file in its place (the atomic writer replaces it).
before_save=$(stat -c %i "$page")
xdotool key ctrl+s
for _ in $(seq 100); do
  [ "$(stat -c %i "$page")" != "$before_save" ] && break
  sleep 0.1
done
[ ! -e "$work/program/noname1.htm" ] || fail "Ctrl+S saved the start-up page: the navigator opened nothing"
[ "$(stat -c %i "$page")" != "$before_save" ] || fail "Ctrl+S did not write $page"
same_bytes "$page" "$work/saved.htm"

echo "-- A line at the end, then Exit: Cancel, then Yes"
# Ctrl+F and Esc give the editor the focus.
xdotool key ctrl+f Escape ctrl+End
type_words '<!--' filed '-->'
xdotool key ctrl+x
window_opens '^Exit$'
xdotool key Escape
window_closes '^Exit$'
kill -0 "$app_pid" 2>/dev/null || fail "Cancel in the Exit question ended the program"
xdotool key ctrl+x
window_opens '^Exit$'
xdotool key y
program_ended
{
  cat "$work/saved.htm"
  printf '<!-- filed -->'
} >"$work/final.htm"
same_bytes "$page" "$work/final.htm"
# Nothing changed the start-up page: keys released over it change nothing.
[ ! -e "$work/program/noname1.htm" ] || fail "Exit wrote the start-up page, which nothing changed"
[ ! -e "$work/program/ConvertedFile_2.htm" ] || fail "Exit wrote the closed ConvertedFile_2.htm"
[ -z "$(find "$recovery" -type f 2>/dev/null)" ] || fail "a clean exit left files in $recovery"
echo "PASS: notes converted, filed, reopened from the navigator and saved byte for byte"
