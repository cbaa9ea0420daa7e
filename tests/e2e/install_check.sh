#!/usr/bin/env bash
# `cmake --install` into a folder of our own: the program, its desktop entry (which opens every
# file it is handed) and its icon land where desktops look for them.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/pagewick.desktop"
test -x "$prefix/bin/pagewick" || { echo "no bin/pagewick"; exit 1; }
test -s "$prefix/share/icons/hicolor/scalable/apps/pagewick.svg" || { echo "no icon"; exit 1; }
grep -qx 'Exec=pagewick %F' "$entry" || { echo "Exec line"; exit 1; }
grep -qx 'Icon=pagewick' "$entry" || { echo "Icon line"; exit 1; }
grep -qx 'MimeType=text/html;text/css;application/javascript;text/plain;' "$entry" \
  || { echo "MimeType line"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry"
fi
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
