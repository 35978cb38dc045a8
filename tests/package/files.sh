#!/usr/bin/env bash
# What the game installs: the desktop entry, the AppStream data and the
# manual page pass their validators; they agree with the game (its options,
# its version, its icon, the screenshots in docs/screens); cmake --install
# into a DESTDIR with a prefix of its own lays out exactly the expected files,
# with the whole data folder of the build; and the installed game finds its
# data there.
# usage: files.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(realpath "$1") build=$(realpath "$2")
source "$src/tests/faults/lib.sh"
id=cz.example.pomstalka
desktop=$src/packaging/$id.desktop metainfo=$src/packaging/$id.metainfo.xml
game=$build/pomstalka

for tool in desktop-file-validate appstreamcli man identify; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh --tests)"; exit 1; }
done

# check WHAT COMMAND...: passes when COMMAND succeeds and prints nothing on
# stderr; what it printed there (or else on stdout) is shown otherwise.
check() {
  local what=$1
  shift
  if "$@" >"$work/out" 2>"$work/err" && [[ ! -s "$work/err" ]]; then
    pass "$what"
  else
    [[ -s "$work/err" ]] && bad "$what: $(cat "$work/err")" || bad "$what: $(cat "$work/out")"
  fi
}

# --- the validators ---
check "desktop-file-validate passes the desktop entry" desktop-file-validate "$desktop"
check "appstreamcli passes the AppStream data" appstreamcli validate --no-net --no-color "$metainfo"

# --- installed into a folder of its own ---
root=$work/root prefix=/opt/pomstalka
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" || bad "cmake --install: $(cat "$work/install.log")"
inst=$root$prefix
check "the manual page renders without warnings" \
  env MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$inst/share/man/man6/pomstalka.6.gz"

# Every file outside the data folder, and the data folder as the build has it
# (but the scripts that made some of it).
expected="bin/pomstalka
share/applications/$id.desktop
share/doc/pomstalka/changelog.gz
share/doc/pomstalka/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man6/pomstalka.6.gz
share/metainfo/$id.metainfo.xml"
got=$(cd "$inst" && find . ! -type d ! -path './share/pomstalka/*' | sed 's|^\./||' | LC_ALL=C sort)
[[ "$got" == "$expected" ]] && pass "cmake --install lays out the expected files" ||
  bad "cmake --install lays out other files: $(diff <(echo "$expected") <(echo "$got") | grep '^[<>]' | tr '\n' ' ')"
if diff -r -x '*.sh' "$build/assets" "$inst/share/pomstalka" >"$work/diff"; then
  pass "share/pomstalka is the build's data folder"
else
  bad "share/pomstalka differs from the build's data folder: $(head -5 "$work/diff")"
fi
[[ -x "$inst/bin/pomstalka" && -z "$(find "$inst/share" -type f -perm /111)" ]] && pass "only the game is executable" ||
  bad "executable files: $(find "$inst" -type f -perm /111 | tr '\n' ' ')"

# The installed game finds its data by itself: without a display it gets as
# far as asking for one.
rc=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u POMSTALKA_DATA "$inst/bin/pomstalka" >"$work/run.log" 2>&1) || rc=$?
grep -q "no X display" "$work/run.log" && pass "the installed game finds its data (exit code $rc: no display)" ||
  bad "the installed game: exit code $rc, $(cat "$work/run.log")"

# --- agreement with the game ---
# Every option of --help has its entry in the manual page.
man=$build/packaging/pomstalka.6
before=$failed
for option in $("$game" --help | grep -o '^  --[a-z-]*'); do
  name=${option#--}
  grep -q "^\.[BIR]* *\\\\-\\\\-${name//-/\\\\-}\b" "$man" || bad "the manual page does not describe $option"
done
((failed == before)) && pass "the manual page describes every option of --help"

# One version: the game's, the manual page's, the newest of the changelog and
# of the AppStream releases.
version=$("$game" --version | cut -d' ' -f2)
before=$failed
while read -r what v; do
  [[ "$v" == "$version" ]] || bad "the ${what//-/ } says version $v, the game $version"
done <<EOV
manual-page $(sed -n 's/^\.TH .*"pomstalka \([^"]*\)".*/\1/p' "$man")
changelog $(sed -n '1s/^pomstalka (\([^)]*\)).*/\1/p' "$src/packaging/changelog")
AppStream-data $(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
EOV
((failed == before)) && pass "one version everywhere: $version"

# The icon the desktop entry names, at the size of its folder.
before=$failed
grep -qx "Icon=$id" "$desktop" || bad "the desktop entry names another icon"
for size in 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$inst/share/icons/hicolor/${size}x$size/apps/$id.png")
  [[ "$got" == "${size}x$size" ]] || bad "the ${size}x$size icon is $got"
done
cmp -s "$src/assets/pictures/icon.png" "$inst/share/icons/hicolor/32x32/apps/$id.png" ||
  bad "the 32x32 icon is not the game's window icon"
((failed == before)) && pass "the icons have their sizes, the 32x32 one is the window icon"

# The screenshots are pictures of docs/screens at the size given.
shots=0
while read -r w h name; do
  shots=$((shots + 1))
  got=$(identify -format '%wx%h' "$src/docs/screens/$name" 2>/dev/null || echo missing)
  [[ "$got" == "${w}x$h" ]] || bad "screenshot docs/screens/$name: $got, not ${w}x$h"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/docs/screens/\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
((shots >= 3)) && pass "$shots screenshots, each in docs/screens" || bad "only $shots screenshots from docs/screens"
finish
