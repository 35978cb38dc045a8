#!/usr/bin/env bash
# The autosave survives the game being killed at any moment: the real game
# plays a walk through the scenes under a private Xvfb and is killed with
# SIGKILL at a random point of it, over and over; after every kill whatever
# autosave there is must load (a fresh game takes it without a word), and
# once the game has changed something there must be one.
# usage: crash.sh POMSTALKA XWIN POMSTALKA-SCRIPT POMSTALKA-TOUR [ROUNDS]
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2") runner=$(realpath "$3") tour=$(realpath "$4") rounds=${5:-16}
source "$(dirname "$0")/../faults/lib.sh"
source "$(dirname "$0")/../e2e/box.sh"
start_x
autosave=$XDG_DATA_HOME/pomstalka/autosave
ox=112 oy=84  # the 800x600 window centred on the 1024x768 screen

# The walk's clicks after the intro, in window pixels.
mapfile -t walk < <("$tour" | sed -n '/^ok$/,$p' | sed -n 's/^click \([0-9]*\) \([0-9]*\).*/\1 \2/p')
((${#walk[@]} > 5)) || { echo "no walk from pomstalka-tour"; exit 1; }

click_at() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; }
# Plays up to MOVES moves of the whole game (the intro's four, the
# disclaimer, then the walk).
play() {
  local moves=$1 n=0
  local intro=("400 300" "200 450" "732 208")
  for m in "${intro[@]}"; do
    ((n++ < moves)) || return 0
    read -r x y <<<"$m"
    click_at "$x" "$y"
    sleep 0.3
  done
  ((n++ < moves)) || return 0
  await_ok_button "$work/box.png" 40 0.1 || return 0
  xdotool mousemove "$ok_x" "$ok_y" click 1
  sleep 0.2
  for m in "${walk[@]}"; do
    ((n++ < moves)) || return 0
    read -r x y <<<"$m"
    click_at "$x" "$y"
    sleep "0.0$((RANDOM % 10))"
  done
}

loaded=0
total=$((4 + ${#walk[@]}))
for round in $(seq "$rounds"); do
  run_game "$game" SDL_AUDIODRIVER=dummy
  window form mine >/dev/null
  moves=$((RANDOM % (total + 1)))
  play "$moves"
  sleep "0.0$((RANDOM % 10))"
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  before=$failed
  if [[ -e "$autosave" ]]; then
    printf 'load %s\nexpect nobox\nexpect running\n' "$autosave" >"$work/check.script"
    out=$("$runner" "$work/check.script" 2>&1) || bad "round $round (killed after $moves moves): the autosave does not load: $out"
    cp "$autosave" "$work/last-autosave"
  elif ((moves > 4)); then
    bad "round $round (killed after $moves moves): no autosave, though the game had changed"
  fi
  ((failed == before)) && loaded=$((loaded + 1))
done
((loaded == rounds)) && pass "$rounds kills at random moments: every autosave there was loaded"

# Leftovers of writes cut short go at the next start.
run_game "$game" SDL_AUDIODRIVER=dummy
window form mine >/dev/null
sleep 0.5
stop_game
left=$(find "$XDG_DATA_HOME/pomstalka" -name '.autosave.*' | wc -l)
((left == 0)) && pass "no half-written file is left after the next start" || bad "$left half-written files left"
finish
