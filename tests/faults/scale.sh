#!/usr/bin/env bash
# A scale asked for that does not fit the screen, on a private Xvfb of
# 1280x1024: the window takes the largest scale that fits the usable area
# (the work area a task bar leaves, where there is one), says so in one line
# on the terminal, and is centred on that area, whole on the screen.
# SCALE_SHOTS=DIR keeps a screenshot of each case there.
# usage: scale.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
start_x 1280x1024

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                      /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'; }

# name | work area (none: the whole screen) | --scale | window | line on the terminal
cases=(
  "--scale 2 on the whole screen|none|2|1200x900+40+62|scale 2 does not fit the screen (1280x1024 usable); using 1.5"
  "--scale 2 above a task bar|0 0 1280 984|2|1200x900+40+42|scale 2 does not fit the screen (1280x984 usable); using 1.5"
  "--scale 3 above a task bar|0 0 1280 984|3|1200x900+40+42|scale 3 does not fit the screen (1280x984 usable); using 1.5"
  "--scale 1.5, which fits|0 0 1280 984|1.5|1200x900+40+42|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name area scale want line <<<"$row"
  # shellcheck disable=SC2086
  "$xwin" workarea $area
  run_game "$game" SDL_AUDIODRIVER=dummy -- --new --scale "$scale"
  w=$(window form mine)
  before=$failed
  if [[ -z "$w" ]]; then
    bad "$name: no window"
  else
    sleep 0.5
    got=$(geometry "$w")
    [[ "$got" == "$want" ]] || bad "$name: the window is at $got, not $want"
    said=$(grep -c 'does not fit the screen' "$work/game.log" || true)
    if [[ -n "$line" ]]; then
      [[ "$said" == 1 ]] && grep -qxF "Pomstalka: $line" "$work/game.log" ||
        bad "$name: the terminal does not say once \"$line\""
    else
      [[ "$said" == 0 ]] || bad "$name: a scale that fits is said not to"
    fi
    if [[ -n "${SCALE_SHOTS:-}" ]]; then
      mkdir -p "$SCALE_SHOTS"
      import -window root "$SCALE_SHOTS/$(tr -cs 'a-z0-9' - <<<"${name,,}" | sed 's/^-*//; s/-*$//').png"
    fi
  fi
  stop_game
  ((failed == before)) && pass "$name: $want${line:+, said}"
done
"$xwin" workarea none
finish
