#!/usr/bin/env bash
# A morning's work on one page, keyboard first: the splash passes with a key; a paragraph is
# typed into the body (every space opens the tag list, which Space closes); a link, a picture,
# a table and a style block go in through their dialogs from the Html menu; Validate reports
# the paragraph left open, read through the clipboard; Find takes the caret to it and the
# closing tag is typed; Validate finds nothing more; Save As puts the page in a folder of the
# site, and Exit ends the day. The page on disk is checked byte for byte against the markup
# each dialog is specified to write.
source "$(dirname "$0")/lib.sh"

for tool in xclip xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

# The Html menu's entries, counted from 0 in the order of the menu.
anchor_entry=5
image_entry=6
table_entry=8
style_entry=9

# The style dialog lists the installed fonts and chooses the first; this machine's fonts are
# whatever they are, so the program runs with two fonts of its own (its font list is then the
# two families and the toolkit's generic names, in alphabetical order).
dejavu=/usr/share/fonts/truetype/dejavu
for font in DejaVuSans.ttf DejaVuSerif.ttf; do
  [ -f "$dejavu/$font" ] || { echo "SKIP: $dejavu/$font is missing (fonts-dejavu-core)"; exit 77; }
done
mkdir -p "$work/fonts"
cp "$dejavu/DejaVuSans.ttf" "$dejavu/DejaVuSerif.ttf" "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/home/fontcache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

# A picture for the image dialog, in the program's folder, and a folder of the site.
picture="$work/program/logo.png"
cp "$(dirname "$0")/../data/pictures/logo.png" "$picture"
mkdir -p "$work/program/site"
# A PNG's width and height stand big-endian at bytes 16 and 20.
read -r -a size <<<"$(od -An -tu1 -j16 -N8 "$picture")"
picture_width=$(((size[0] << 24) | (size[1] << 16) | (size[2] << 8) | size[3]))
picture_height=$(((size[4] << 24) | (size[5] << 16) | (size[6] << 8) | size[7]))


# Runs Validate (F4), starts the run with Enter and leaves the report box's text in $report:
# the summary box is answered, the report selected and copied, and the clipboard read.
validate() {
  xdotool key F4
  window_opens '^Quillet Validator$'
  local validator=$window
  xdotool key Return
  find_window '^Finished\.\.\.$' >/dev/null || fail "the validator did not finish"
  window_opens '^Quillet Validator$'
  xdotool key Return
  window_closes '^Quillet Validator$' "$validator"
  # The run left the focus in the report box (both buttons were disabled while it ran).
  printf 'nothing copied' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+a ctrl+c
  for _ in $(seq 50); do
    report=$(clipboard_text; printf x)
    report=${report%x}
    [ "$report" != "nothing copied" ] && break
    sleep 0.1
  done
  xdotool key Escape
  window_closes '^Finished\.\.\.$'
}

cd "$work/program"
start_program
main_window

echo "-- a paragraph on the empty line of the body"
# The caret starts at the top; the body's empty line is the third line from the end.
xdotool key ctrl+End Up Up Up
type_words '<p>Pagewick' keeps my pages by hand
xdotool key Return

echo "-- a link"
html_menu_entry $anchor_entry
window_opens '^Links$'
xdotool type --delay 30 'Home page'
xdotool key Tab
xdotool type --delay 30 'top'
# The type list: one step down from "http://" is "https://".
xdotool key Tab Down Tab
xdotool type --delay 30 'www.example.org/'
xdotool key Return
window_closes '^Links$'
xdotool key Return

echo "-- a picture, picked in the file dialog, with a border"
html_menu_entry $image_entry
window_opens '^<img> tag manager$'
image_dialog=$window
xdotool key Tab space
choose_file Open "$picture" "$image_dialog"
# From the picker: Width, Height, the switches of Text distance, Align and Border (Space
# turns the border on), and the alt text.
xdotool key Tab Tab Tab Tab Tab space Tab
xdotool type --delay 30 'Logo'
xdotool key Return
window_closes '^<img> tag manager$'
xdotool key Return

echo "-- a table of two rows of two cells with a border"
html_menu_entry $table_entry
window_opens '^Table maker$'
xdotool key Tab
xdotool type 2
xdotool key Tab
xdotool type 2
xdotool key Tab Tab Tab
xdotool type 1
xdotool key Return
window_closes '^Table maker$'

echo "-- a style block for the paragraphs, bold, in the second font"
html_menu_entry $style_entry
window_opens '^Cascading Style Sheets \(standard styles\)$'
xdotool type 'p'
# Weight, then past Style, Text decoration, the font size's option and list to the fonts.
xdotool key Tab Down Tab Tab Tab Tab Tab Down
xdotool key Return
window_closes '^Cascading Style Sheets'

echo "-- Validate: the paragraph is not closed"
validate
expected_report=$'I found 1 <p> open tag(s) without a close tag </p>\n\n'
[ "$report" = "$expected_report" ] \
  || fail "the report reads \"$report\", not \"$expected_report\""

echo "-- Find takes the caret to the paragraph; the closing tag is typed at its end"
# The bar is part of the main window: its keys are handled in the order they are sent.
xdotool key ctrl+f
xdotool type --delay 30 'by hand'
# Enter finds and selects the match; Esc closes the bar, End goes to the end of its line.
xdotool key Return Escape End
xdotool type --delay 30 '</p>'

echo "-- Validate again: nothing to report"
validate
[ "$report" = "No errors detected..." ] || fail "the report reads \"$report\" on a sound page"

echo "-- Save As into the site's folder"
page="$work/program/site/day.htm"
xdotool key ctrl+a
choose_file 'Save As' "$page"
file_appears "$page"

# What the page must hold: the template's head, the style block in front of "</head>", the
# typed paragraph, then each insert on a line of its own, the table running into "</BODY>".
indent='       '
{
  printf '%s' "${new_page_text%%</head>*}"
  lines '' '<style type="text/css">' '' 'p {' "${indent}font-size: medium;" \
    "${indent}color: Aqua;" "${indent}background: transparent;" \
    "${indent}font-family: DejaVu Serif;" "${indent}text-decoration: none;" \
    "${indent}font-weight: bold;" "${indent}font-style: normal;" "${indent}}" '' '</style>'
  lines '</head>' '<body>' '<p>Pagewick keeps my pages by hand</p>' \
    '<a name="top" href="https://www.example.org/" target="_blank">Home page</a>' \
    "<img alt=\"Logo\" src=\"$picture\" width=\"$picture_width\" height=\"$picture_height\" border=\"0\">"
  lines '<table border="1" cellpadding="5" cellspacing="5" bgcolor="Black">'
  for row in 1 2; do
    lines '        <tr>'
    for cell in 1 2; do
      lines '              <td>' "                   Row #$row Cell #$cell Enter your code here" \
        '              </td>'
    done
    lines '        </tr>'
  done
  printf '</table>'
  lines '' '</BODY>' '</HTML>'
} >"$work/expected.htm"
same_bytes "$page" "$work/expected.htm"

echo "-- Exit"
# The keys released since the save changed nothing: Exit asks nothing.
xdotool key ctrl+x
if find_window '^Exit$' 30 >/dev/null; then
  fail "Exit asked about a page that nothing changed since its save"
fi
program_ended
same_bytes "$page" "$work/expected.htm"
[ ! -e "$work/program/noname1.htm" ] || fail "Exit wrote a noname1.htm that no slot holds"
[ -z "$(find "$recovery" -type f 2>/dev/null)" ] || fail "a clean exit left files in $recovery"
echo "PASS: a page written through the dialogs, validated, mended and saved byte for byte"
