#!/usr/bin/env bash
# The Debian package: CPack makes pomstalka_VERSION_ARCH.deb in BUILD/package
# (kept there for package/installed); its fields (section, dependencies from
# the binary plus the font), its files (the game in /usr/games with a link in
# /usr/bin, nothing of the tools, the manual page and changelog compressed)
# and lintian: no error, and no warning but those accepted below.
# usage: deb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/../faults/lib.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh --tests)"; exit 1; }
done

# Warnings lintian may give, with why they stay:
accepted=(
  # Debian keeps games in /usr/games and the game is there; /usr/bin/pomstalka
  # links to it so that the game is on root's PATH too and at the place the
  # desktop entry, the manual page and cmake --install have it.
  package-section-games-but-has-usr-bin
)

out=$build/package
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; bad "cpack failed"; finish; }
version=$("$build/pomstalka" --version | cut -d' ' -f2)
deb=$out/pomstalka_${version}_$(dpkg --print-architecture).deb
[[ -f "$deb" ]] || { bad "no $(basename "$deb") in $out: $(ls "$out")"; finish; }
pass "cpack made $(basename "$deb") ($(($(stat -c %s "$deb") / 1024)) KiB)"

# The fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package) $(field Version) $(field Section)" == "pomstalka $version games" ]] &&
  pass "package pomstalka $version in section games" || bad "fields: $(field Package) $(field Version) $(field Section)"
depends=$(field Depends)
for dep in fonts-liberation libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libc6; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || bad "Depends lacks $dep: $depends"
done
pass "depends on the libraries the game links and on the font: $depends"

# The files.
dpkg-deb -c "$deb" | awk '{print substr($1, 1, 1), $6, $8}' >"$work/contents"
programs=$(awk '$1 != "d" && $2 ~ /^\.\/usr\/(bin|games|sbin|lib)\// {print $1, $2, $3}' "$work/contents")
[[ "$programs" == $'l ./usr/bin/pomstalka ../games/pomstalka\n- ./usr/games/pomstalka ' ]] &&
  pass "the game in /usr/games, linked from /usr/bin, and no other program" ||
  bad "programs in the package: $(tr '\n' ';' <<<"$programs")"
dpkg-deb -x "$deb" "$work/x"
for f in usr/share/man/man6/pomstalka.6.gz usr/share/doc/pomstalka/changelog.gz; do
  gzip -t "$work/x/$f" 2>/dev/null || bad "$f is not compressed"
done
for f in usr/share/doc/pomstalka/copyright usr/share/applications/cz.example.pomstalka.desktop \
         usr/share/metainfo/cz.example.pomstalka.metainfo.xml usr/share/pomstalka/pictures.tsv; do
  [[ -f "$work/x/$f" ]] || bad "no $f"
done
pass "manual page, changelog, copyright, desktop entry, AppStream data and the data folder in place"
# The AppStream data with what it points to: the desktop entry it launches,
# the icon.
if appstreamcli validate-tree --no-net --no-color "$work/x" >"$work/tree" 2>&1; then
  pass "appstreamcli passes the package's tree"
else
  bad "appstreamcli on the package's tree: $(cat "$work/tree")"
fi

# lintian.
lintian --display-info --pedantic "$deb" >"$work/lintian" 2>/dev/null || true
sed 's/^/  lintian: /' "$work/lintian"
errors=$(grep -c '^E:' "$work/lintian" || true)
((errors == 0)) && pass "lintian: no errors" || bad "lintian: $errors errors"
unexpected=$(grep '^W:' "$work/lintian" | grep -vwF "${accepted[@]/#/-e}" || true)
[[ -z "$unexpected" ]] && pass "lintian: no warnings but the accepted ones (${accepted[*]})" ||
  bad "lintian warnings not accepted: $unexpected"
finish
