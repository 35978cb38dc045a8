#!/usr/bin/env bash
# What every walkthrough shows, after each of its inputs: a tool for changes
# that must not change the game (a redesign of the handlers, say). Each
# walkthrough (tests/scripts/**/*.script, tests/endings/*.script) is copied
# with `shot OUTDIR/NAME-N.png` and `save OUTDIR/NAME-N.sav` after its N-th
# input line (click, drag, key, ok, answer, tick, ...) and played by RUNNER
# from an empty home of its own. Run it before the change and after it, then
# compare the two folders: every picture and every saved state must be the
# same byte for byte.
#
# usage: shots.sh RUNNER OUTDIR [BEFORE]
#   RUNNER  a pomstalka-script, beside the data folder `assets/` it finds
#           its pictures in (a build folder, or a copy kept from before the
#           change with a link to the build's `assets/`)
#   OUTDIR  where the shots go (made anew)
#   BEFORE  an OUTDIR of an earlier run: compare with it (cmp) at the end
# Exits 1 when a walkthrough fails or a shot differs from BEFORE.
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 RUNNER OUTDIR [BEFORE]" >&2
  exit 2
fi
runner=$(realpath "$1")
out=$2
before=${3:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ -x $runner ]] || { echo "$0: $runner is not a program" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The menu shows when each slot was saved: every walkthrough starts at the
# same moment of the clock (libfaketime; the steady clock runs as it is).
clock=()
if command -v faketime >/dev/null; then
  clock=(env DONT_FAKE_MONOTONIC=1 faketime -f '@2026-01-01 12:00:00')
else
  echo "$0: no faketime (apt-get install faketime): the shots of the menu's slots show the time of the run" >&2
fi

# The verbs of the runner that are input to the game (README: walkthrough
# scripts); everything else only checks or records.
inputs='click|dblclick|drag|press|move|release|rclick|key|keydown|keyup|hover|tick|ok|answer|load'

failed=0 scripts=0
while IFS= read -r script; do
  rel=${script#"$root"/tests/}
  name=${rel%.script}
  name=${name//\//-}
  home=$work/$name
  mkdir -p "$home/run/shots"
  awk -v dir="$out" -v name="$name" -v inputs="^[ \t]*($inputs)([ \t]|\$)" '
    { print }
    $0 ~ inputs { n++; printf "shot %s/%s-%d.png\nsave %s/%s-%d.sav\n", dir, name, n, dir, name, n }
  ' "$script" >"$home/run/walk.script"
  scripts=$((scripts + 1))
  if ! (cd "$home/run" && XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config LC_ALL=C LANGUAGE= \
          "${clock[@]}" "$runner" walk.script >"$home/log" 2>&1); then
    echo "FAILED: $rel"
    sed 's/^/  /' "$home/log"
    failed=1
  fi
done < <(find "$root/tests/scripts" "$root/tests/endings" -name '*.script' | sort)

shots=$(find "$out" -name '*.png' | wc -l)
echo "$scripts walkthroughs, $shots shots in $out"

if [[ -n $before ]]; then
  differ=0
  while IFS= read -r f; do
    rel=${f#"$before"/}
    if [[ ! -e $out/$rel ]]; then
      echo "missing now: $rel"
      differ=$((differ + 1))
    elif ! cmp -s "$f" "$out/$rel"; then
      echo "differs: $rel"
      differ=$((differ + 1))
    fi
  done < <(find "$before" -type f | sort)
  while IFS= read -r f; do
    rel=${f#"$out"/}
    [[ -e $before/$rel ]] || { echo "new: $rel"; differ=$((differ + 1)); }
  done < <(find "$out" -type f | sort)
  total=$(find "$before" -type f | wc -l)
  if ((differ)); then
    echo "FAILED: $differ of $total files differ from $before"
    failed=1
  else
    echo "ok: all $total files (shots and saved states) are identical to $before"
  fi
fi
exit $failed
