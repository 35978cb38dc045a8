#!/usr/bin/env bash
# Every state of every ending's walkthrough survives a save and a load: the
# walkthrough is played once with a save before each of its moves; then each
# save is loaded into a fresh game, which must equal the saved one, and the
# rest of the walkthrough from there must play out the same.
# usage: roundtrip.sh POMSTALKA-SCRIPT TESTS_DIR
set -euo pipefail
# The Czech game, whatever the locale of whoever runs the tests.
export LC_ALL=C LANGUAGE=
runner=$(realpath "$1") tests=$(realpath "$2")
source "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

input='^(click|dblclick|drag|hover|press|move|release|rclick|key|tick)( |$)'
for walkthrough in "$tests"/endings/*.script; do
  name=$(basename "$walkthrough" .script)
  dir=$work/$name
  mkdir -p "$dir"
  # The walkthrough with "save N.sav" before each move (no box is open then:
  # a box is answered by the "ok" before the next move).
  awk -v input="$input" -v dir="$dir" '$0 ~ input { n++; print "save " dir "/" n ".sav" } { print }' \
    "$walkthrough" >"$dir/saving.script"
  if ! out=$("$runner" "$dir/saving.script" 2>&1); then
    fail "$name with saves: $out"
    continue
  fi
  moves=$(grep -cE "$input" "$walkthrough")
  bad=0
  for n in $(seq 1 "$moves"); do
    # A fresh game, the save loaded, equal to it; then the rest from move N.
    {
      echo "load $dir/$n.sav"
      echo "expect nobox"
      echo "expect saved $dir/$n.sav"
      awk -v input="$input" -v n="$n" '$0 ~ input { m++ } m >= n' "$walkthrough"
    } >"$dir/from-$n.script"
    if ! out=$("$runner" "$dir/from-$n.script" 2>&1); then
      echo "FAILED: $name, loaded before move $n: $(tail -n 2 <<<"$out" | head -n 1)"
      bad=1
      break
    fi
  done
  if ((bad)); then
    failed=$((failed + 1))
  else
    pass "$name: $moves saves, each loaded and played on to the end"
  fi
done
finish
