#!/usr/bin/env bash
# Makes the .deb of this build tree (as `make package` does from its Release tree), checks
# what it holds, that lintian finds no error in it and that its AppStream data is valid,
# installs it, runs the installed program, and removes it again.
set -euo pipefail
build="$1"
version="$2"

skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in dpkg dpkg-deb dpkg-shlibdeps cpack lintian appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
if dpkg-query -W -f '${Status}' pagewick 2>/dev/null | grep -q 'ok installed'; then
  skip "a pagewick package is installed already; it is left as it is"
fi

work=$(mktemp -d)
installed=""
cleanup() {
  if [ -n "$installed" ]; then
    dpkg --purge pagewick >/dev/null 2>&1 || echo "could not remove the package"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb="$work/pagewick_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

# What the package holds: the program, its desktop entry, the icon at every size desktops
# look for, the AppStream data, the manual page, and the copyright and changelog.
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/bin/pagewick
  /usr/share/applications/pagewick.desktop
  /usr/share/icons/hicolor/scalable/apps/pagewick.svg
  /usr/share/metainfo/example.orvandel.pagewick.metainfo.xml
  /usr/share/man/man1/pagewick.1.gz
  /usr/share/doc/pagewick/copyright
  /usr/share/doc/pagewick/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/pagewick.png")
done
for path in "${expected[@]}"; do
  grep -qx "$path" "$work/contents" || fail "the package holds no $path"
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' \
  || fail "the dependencies were not read from the program: $(dpkg-deb --field "$deb" Depends)"

# lintian: errors fail the test; warnings are shown.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then
  cat "$work/lintian.log"
  fail "lintian reports errors"
fi
grep -q '^W:' "$work/lintian.log" && { echo "lintian warnings:"; grep '^W:' "$work/lintian.log"; }

dpkg -i "$deb" >"$work/install.log" 2>&1 || apt-get -f install -y >>"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "the package does not install"; }
installed=yes
dpkg-query -W -f '${Status}' pagewick | grep -q 'ok installed' \
  || { cat "$work/install.log"; fail "the package is not installed"; }

appstreamcli validate --no-net /usr/share/metainfo/example.orvandel.pagewick.metainfo.xml \
  || fail "appstreamcli does not accept the AppStream data"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/pagewick.desktop
fi

# The program as the desktop starts it: from the path, with a home of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/home/runtime" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
answer=$(cd / && pagewick --version) || fail "pagewick --version failed"
[ "$answer" = "Pagewick $version" ] || fail "pagewick --version says '$answer'"
status=0
timeout 5 pagewick >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "the installed program ended by itself ($status)"; }

dpkg --purge pagewick >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "removing it failed"; }
installed=""
[ ! -e /usr/bin/pagewick ] || fail "/usr/bin/pagewick is still there after removing the package"
echo "installed, ran and removed $(basename "$deb")"
