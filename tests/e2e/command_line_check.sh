#!/usr/bin/env bash
# --help and --version answer in a terminal with no display at all, and name the version of
# the project() line.
set -euo pipefail
binary="$1"
version="$2"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export ASAN_OPTIONS=detect_leaks=0
answer=$("$binary" --version)
[ "$answer" = "Pagewick $version" ] || { echo "--version says: $answer"; exit 1; }
help=$("$binary" --help)
for expected in "Usage: " "--dark" "--version" "files" "Files to open, each into its own document."; do
  grep -qF -- "$expected" <<<"$help" || { echo "--help lacks '$expected':"; echo "$help"; exit 1; }
done
echo "$answer"
