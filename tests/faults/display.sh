#!/usr/bin/env bash
# No display: the game says so in plain words and exits with a code that is
# neither 0 nor a crash, at once, whether there is no display at all, the
# display named has no server, or SDL is told to draw where nobody sees it.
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
  # In plain words, not SDL's own ("devindex (-2) must not be negative").
  grep -q 'no X display: set DISPLAY or run on a desktop' "$work/game.log" ||
    bad "$name: says \"$(head -c 200 "$work/game.log")\", not that there is no X display"
  stop_game
  ((failed == before)) && pass "$name: exit code $rc, says: $(grep -m1 -i display "$work/game.log")"
done
finish
