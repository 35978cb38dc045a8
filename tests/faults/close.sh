#!/usr/bin/env bash
# Closing a window by the window system's own means (a WM_DELETE_WINDOW
# message, what a window manager sends for its close button; sent by xwin)
# ends the program like the close label: at once and with the same exit
# code. While a message box is open the game ends no later than when the box
# is answered. Under a private Xvfb with real input.
# usage: close.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
start_x

# How the close label ends the game, for comparison.
run_game "$game" SDL_AUDIODRIVER=dummy
gw=$(skip_intro) || true
[[ -n "$gw" ]] && click_in "$gw" 784 16
wait_exit 10
label_rc=$rc
stop_game
[[ "$label_rc" == 0 ]] && pass "the close label ends the game with exit code 0" ||
  bad "the close label: exit code $label_rc"

# name | window to close | a box open first
cases=(
  "the intro window|intro|no"
  "the game window|game|no"
  "the game window while the help box is open|game|help"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name which box <<<"$row"
  run_game "$game" SDL_AUDIODRIVER=dummy
  before=$failed
  if [[ "$which" == intro ]]; then
    w=$(window form mine)
  else
    w=$(skip_intro) || w=""
  fi
  if [[ -z "$w" ]]; then
    bad "$name: the window did not come"
    stop_game
    continue
  fi
  if [[ "$box" == help ]]; then
    click_in "$w" 596 516
    [[ -n "$(window box mine)" ]] || bad "$name: the help box did not open"
  fi
  "$xwin" close "$w" || bad "$name: the window does not take WM_DELETE_WINDOW"
  wait_exit 3
  if [[ "$rc" == running && "$box" != no ]]; then
    b=$("$xwin" find Pomstalka box | head -1 || true)
    [[ -n "$b" ]] && "$xwin" close "$b"
    wait_exit 5
  fi
  if [[ "$rc" == running ]]; then
    bad "$name: the game is still running"
  elif [[ "$rc" != "$label_rc" ]]; then
    bad "$name: exit code $rc, the close label's is $label_rc"
  fi
  stop_game
  ((failed == before)) && pass "$name: closing it ends the game with exit code $rc"
done
finish
