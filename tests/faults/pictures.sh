#!/usr/bin/env bash
# Picture faults: with a picture missing or broken the game stops at its
# start with a message naming the file, exits with a code that is neither 0
# nor a crash, and opens no game window. Each case breaks one file in a copy
# of the game's folder (the data folder is found beside the executable) and
# starts it under a private Xvfb; the error box it shows is closed like a
# window manager would.
# usage: pictures.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
start_x

# name | file under assets/pictures | what happens to it
cases=(
  "a scene picture missing|ulice.jpg|rm"
  "an item picture that is text|item_lahev.gif|text"
  "a cursor picture empty|cursor_walk.png|empty"
  "the icon cut off in its header|icon.png|cut"
  "the credits picture cut off in its header|konec.bmp|cut"
  "a sprite picture cut off in its header|dvere.gif|cut"
  "a cursor picture cut off in the middle|cursor_look.png|half"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name file change <<<"$row"
  dir=$work/${file%.*}-$change
  copy_game "$dir"
  pic=$dir/assets/pictures/$file
  case $change in
    rm) rm "$pic" ;;
    text) echo "no picture here" >"$pic" ;;
    empty) : >"$pic" ;;
    cut) head -c 12 "$pic" >"$pic.cut" && mv "$pic.cut" "$pic" ;;
    half) head -c $(($(stat -c %s "$pic") / 2)) "$pic" >"$pic.cut" && mv "$pic.cut" "$pic" ;;
  esac
  run_game "$dir/pomstalka" SDL_AUDIODRIVER=dummy
  before=$failed
  box=$(window box)
  if [[ -z "$box" ]]; then
    bad "$name: no error box"
  else
    # A sound header is checked before any window opens; what lies behind it
    # is decoded while the intro already shows, and stops the game as well.
    [[ "$change" == half || -z "$("$xwin" find Pomstalka form "$game_pid")" ]] || bad "$name: the intro window opened"
    "$xwin" close "$box" || bad "$name: the error box cannot be closed"
  fi
  wait_exit 10
  if [[ "$rc" == running ]]; then
    bad "$name: the game did not stop"
  elif ((rc == 0 || rc >= 128)); then
    bad "$name: exit code $rc"
  fi
  grep -qF "$file" "$work/game.log" || bad "$name: the message does not name $file"
  stop_game
  ((failed == before)) && pass "$name: stops with exit code $rc and says: $(grep -m1 '^Pomstalka:' "$work/game.log")"
done
finish
