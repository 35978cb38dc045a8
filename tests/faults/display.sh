#!/usr/bin/env bash
# No display: the game says so and exits with a code that is neither 0 nor a
# crash, at once, whether there is no display at all, the display named has
# no server, or SDL is told to draw where nobody sees it.
# usage: display.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"

# name | env arguments
cases=(
  "no display at all|-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
  "a display with no server behind it|-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093"
  "the off-screen video driver|SDL_VIDEODRIVER=offscreen"
  "the dummy video driver|SDL_VIDEODRIVER=dummy"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name args <<<"$row"
  read -ra envargs <<<"$args"
  run_game "$game" "${envargs[@]}" SDL_AUDIODRIVER=dummy
  wait_exit 10
  before=$failed
  if [[ "$rc" == running ]]; then
    bad "$name: the game is still running"
  elif ((rc == 0 || rc >= 128)); then
    bad "$name: exit code $rc"
  fi
  grep -qi 'display' "$work/game.log" || bad "$name: no word of the display"
  stop_game
  ((failed == before)) && pass "$name: exit code $rc, says: $(grep -m1 -i display "$work/game.log")"
done
finish
