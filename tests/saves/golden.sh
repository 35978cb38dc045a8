#!/usr/bin/env bash
# The saved games of every released version (tests/saves/golden/VERSION/,
# see its README) load in this one without a box. One saved along an
# ending's walkthrough just before its move NNN (ENDING-NNN.sav, and
# slot-ENDING-NNN.sav through the menu) plays the rest of that walkthrough
# (tests/endings/ENDING.script) from there to its ending; one saved after its
# end (ENDING-end.sav) names its ending (loaded, a game out of money says so
# again in its own box, as it did when it was saved; a save refused names
# none).
# usage: golden.sh POMSTALKA-SCRIPT TESTS_DIR
set -euo pipefail
# The Czech game, whatever the locale of whoever runs the tests.
export LC_ALL=C LANGUAGE=
runner=$(realpath "$1") tests=$(realpath "$2")
source "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

# The moves of a walkthrough, counted as the saves were made.
input='^(click|dblclick|drag|hover|press|move|release|rclick|key|tick)( |$)'
saves=0
for save in "$tests"/saves/golden/*/*.sav; do
  saves=$((saves + 1))
  version=$(basename "$(dirname "$save")")
  file=$(basename "$save" .sav)
  name=${file#slot-}
  ending=${name%-*} at=${name##*-}
  walkthrough=$tests/endings/$ending.script
  {
    echo "load $save"
    if [[ -f $walkthrough && $at == end ]]; then
      echo "expect ending $ending"
    elif [[ -f $walkthrough && $at =~ ^[0-9]+$ ]]; then
      echo "expect nobox"
      awk -v input="$input" -v n="$((10#$at))" '$0 ~ input { m++ } m >= n' "$walkthrough"
      echo "expect ending $ending"
    else
      echo "expect nobox"
    fi
  } >"$work/play.script"
  rm -rf "$work/data" "$work/config"
  if out=$("$runner" "$work/play.script" 2>&1); then
    pass "$version/$file.sav"
  else
    fail "$version/$file.sav: $(tail -n 2 <<<"$out" | head -n 1)"
  fi
done
((saves > 0)) || { echo "no golden saves under $tests/saves/golden"; exit 1; }
finish
