#!/usr/bin/env bash
# The Debian package on this machine: installed with apt-get (its
# dependencies met), the real-window test (tests/e2e/window.sh) played once
# against /usr/bin/pomstalka started from a folder of its own, so that the
# game uses nothing of the build tree; then purged, and nothing of what it
# installed may be left on disk. Needs root (or sudo without a password):
# skipped otherwise (exit 77), but never in CI.
# usage: installed.sh PACKAGE_DIR POMSTALKA-SCRIPT XPROBE ARTEFACT_DIR
set -euo pipefail
debs=$(realpath "$1") runner=$(realpath "$2") probe=$(realpath "$3") artefacts=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../faults/lib.sh"

skip() {
  echo "SKIP: $*"
  [[ -n "${CI:-}" ]] && exit 1
  exit 77
}
sudo=()
if [[ "$(id -u)" != 0 ]]; then
  sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
  sudo=(sudo -n)
fi
as_root() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@"; }

shopt -s nullglob
found=("$debs"/pomstalka_*.deb)
((${#found[@]} == 1)) || { bad "expected one pomstalka_*.deb in $debs, found ${#found[@]} (package/deb makes it)"; finish; }
# apt reads the file as its own unprivileged user: a copy in a folder open to it.
chmod 755 "$work"
cp "${found[0]}" "$work/"
deb=$work/$(basename "${found[0]}")
chmod 644 "$deb"

# A package of the same name left by an earlier run goes first.
dpkg-query -W -f='${Status}' pomstalka 2>/dev/null | grep -q "ok installed" &&
  as_root apt-get purge -y -qq pomstalka >/dev/null

# What the package holds, and which of it the machine had before (folders
# that other packages share, such as /usr/share/icons/hicolor/48x48/apps).
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$' | LC_ALL=C sort >"$work/holds"
# on_disk FILE / not_on_disk FILE: the paths of FILE that are (are not) there.
on_disk() { while read -r p; do if [[ -e "$p" || -L "$p" ]]; then echo "$p"; fi; done <"$1"; }
not_on_disk() { while read -r p; do if ! [[ -e "$p" || -L "$p" ]]; then echo "$p"; fi; done <"$1"; }
on_disk "$work/holds" >"$work/before"

if as_root apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1; then
  pass "apt-get install ./$(basename "$deb")"
else
  bad "apt-get install: $(cat "$work/apt.log")"
  finish
fi
dpkg -L pomstalka | grep -v '^/\.$' | LC_ALL=C sort >"$work/listed"
cmp -s "$work/holds" "$work/listed" && pass "dpkg lists the package's $(wc -l <"$work/listed") paths" ||
  bad "dpkg -L differs from the package: $(diff "$work/holds" "$work/listed" | grep '^[<>]' | head -5 | tr '\n' ' ')"
missing=$(not_on_disk "$work/listed")
[[ -z "$missing" ]] && pass "every path of the package is on disk" || bad "not on disk: $(head -5 <<<"$missing")"
command -v pomstalka >/dev/null && [[ "$(pomstalka --version)" == "pomstalka "* ]] &&
  pass "pomstalka on the PATH: $(pomstalka --version)" || bad "pomstalka is not on the PATH"

# The real-window test against the installed game, from a folder of its own
# and without POMSTALKA_DATA: the game finds its data by itself.
mkdir -p "$work/elsewhere"
if (cd "$work/elsewhere" && env -u POMSTALKA_DATA "$here/../e2e/window.sh" /usr/bin/pomstalka "$runner" "$probe" \
      "$artefacts" 1 >"$work/window.log" 2>&1); then
  pass "the real-window test passes against /usr/bin/pomstalka ($(tail -1 "$work/window.log"))"
else
  sed 's/^/  window.sh: /' "$work/window.log"
  bad "the real-window test fails against /usr/bin/pomstalka"
fi

# Purged: nothing of it left but what the machine had before.
if as_root apt-get purge -y -qq pomstalka >"$work/apt.log" 2>&1; then
  pass "apt-get purge pomstalka"
else
  bad "apt-get purge: $(cat "$work/apt.log")"
fi
left=$(on_disk "$work/listed" | grep -vxF -f "$work/before" || true)
[[ -z "$left" ]] && pass "nothing of the package is left on disk" || bad "left on disk: $(tr '\n' ' ' <<<"$left")"
gone=$(not_on_disk "$work/before")
[[ -z "$gone" ]] && pass "what the machine had before is still there" || bad "gone with the package: $(tr '\n' ' ' <<<"$gone")"
finish
