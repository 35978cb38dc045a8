#!/usr/bin/env bash
# Extracts every text of the game that the player reads from its sources
# into a catalogue template (xgettext): the texts passed to narrate(),
# setTooltip(), messageBox(), ask(), tr() and trf(), and those marked N_().
# The Czech text is the message id.
# usage: po/extract.sh SOURCE_ROOT OUTPUT.pot
set -euo pipefail
root=$(realpath "$1") out=$2
cd "$root"
mapfile -t sources < <(find src/platform src/shell src/world src/app -name '*.cpp' -o -name '*.h' | sort)
xgettext --from-code=UTF-8 --language=C++ \
  --keyword=N_ --keyword=tr --keyword=trf --keyword=narrate --keyword=setTooltip --keyword=messageBox \
  --keyword=ask:1 --add-comments=TRANSLATORS: --sort-by-file --no-wrap \
  --package-name=pomstalka --package-version="$(sed -n 's/^project(pomstalka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
  --msgid-bugs-address=pomstalka@example.cz -o "$out" "${sources[@]}"
