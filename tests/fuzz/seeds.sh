#!/usr/bin/env bash
# Makes the seeds of the saved-game and catalogue harnesses anew from a
# normal build (the script runner and the catalogue it built): real saves
# along every ending (and the released versions' games over), and the real
# English catalogue with truncated and damaged copies of it. The settings and script seeds are written by hand, and
# so is catalogue/lone-percent.mo (translations that end in a lone %).
# usage: tests/fuzz/seeds.sh [BUILD]   (default build-c)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-c}" && pwd)
corpus=$root/tests/fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Saves: each ending played with a save after the intro, at a third and two
# thirds of its moves and at its end.
rm -f "$corpus"/save/*.sav
for script in "$root"/tests/endings/*.script; do
  name=$(basename "$script" .script)
  moves=$(grep -cvE '^[[:space:]]*(#|$)' "$script")
  awk -v dir="$work" -v name="$name" -v n="$moves" '
    { print }
    /^[[:space:]]*(#|$)/ { next }
    { k++ }
    k == 3 && name == "beach" { print "save " dir "/intro.sav" }
    k == int(n / 3) { print "save " dir "/" name "-1.sav" }
    k == int(2 * n / 3) { print "save " dir "/" name "-2.sav" }
    END { print "save " dir "/" name "-end.sav" }' "$script" >"$work/$name.script"
  (cd "$build" && LC_ALL=C LANGUAGE= XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/home" \
    ./pomstalka-script "$work/$name.script" >/dev/null)
done
# The first picture of the intro, before any click.
printf 'save %s/start.sav\n' "$work" >"$work/start.script"
(cd "$build" && LC_ALL=C LANGUAGE= ./pomstalka-script "$work/start.script" >/dev/null)
# The games over of every released version, as it wrote them: the steps that
# bring an older save up to date are read too.
for save in "$root"/tests/saves/golden/*/*-end.sav; do
  cp "$save" "$work/golden-$(basename "$(dirname "$save")")-$(basename "$save")"
done
cp "$work"/*.sav "$corpus/save/"

# The catalogue: the real one whole; a small one made the same way of its
# formats (those trf() fills in) and two plain texts; and the small one cut
# short at a few places and with a byte of its header or tables changed.
rm -f "$corpus"/catalogue/en.mo "$corpus"/catalogue/formats*.mo
cp "$build/assets/locale/en/LC_MESSAGES/pomstalka.mo" "$corpus/catalogue/en.mo"
msggrep --msgid -e '%' -e '^Dál$' -e '^Pokračuj$' "$root/po/en.po" -o "$work/formats.po"
msgfmt --check -o "$corpus/catalogue/formats.mo" "$work/formats.po"
mo=$corpus/catalogue/formats.mo
size=$(stat -c %s "$mo")
for at in 3 19 27 100 $((size / 2)) $((size - 1)); do
  head -c "$at" "$mo" >"$corpus/catalogue/formats-cut-$at.mo"
done
# poke FILE OFFSET BYTE: the small catalogue with one byte changed.
poke() {
  cp "$mo" "$corpus/catalogue/$1"
  printf "$(printf '\\%03o' "$3")" | dd of="$corpus/catalogue/$1" bs=1 seek="$2" conv=notrunc status=none
}
poke formats-big-endian.mo 0 222   # the magic number's first byte as a big-endian file has it
poke formats-count.mo 10 255       # the count of texts absurdly large
poke formats-originals.mo 13 255   # the table of ids past the end
poke formats-translations.mo 17 255
poke formats-length.mo 29 127      # the first id's length past the end
echo "seeds: $(ls "$corpus/save" | wc -l) saves, $(ls "$corpus/catalogue" | wc -l) catalogues"
