#!/usr/bin/env bash
# The data folder: the game finds it relative to its executable wherever it
# is put (assets/ beside it as in the build tree, ../share/pomstalka as
# installed, through a symbolic link to it as well), and POMSTALKA_DATA names
# another. A folder that is missing or incomplete stops the game at its
# start, before any of its windows: exit code 1, a message naming the folder
# and what is missing, on stderr and in a box. Each case lays out a copy of
# the game and its data under a private Xvfb.
# usage: data.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
start_x
data=$(dirname "$game")/assets
cd "$work"  # no data in the current folder

# lay_out DIR LAYOUT: the game and its data as the build tree has them
# ("build": DIR/pomstalka, DIR/assets), as installed ("installed":
# DIR/bin/pomstalka, DIR/share/pomstalka), or as the Debian package does
# ("linked": DIR/games/pomstalka started through a link from a folder whose
# ../share has no data). Prints the path to start.
lay_out() {
  local dir=$1
  case $2 in
    build) mkdir -p "$dir" && cp "$game" "$dir/" && cp -r "$data" "$dir/assets"
           echo "$dir/pomstalka" ;;
    installed) mkdir -p "$dir/bin" "$dir/share" && cp "$game" "$dir/bin/" && cp -r "$data" "$dir/share/pomstalka"
               echo "$dir/bin/pomstalka" ;;
    linked) mkdir -p "$dir/games" "$dir/share" "$dir/links/deep" && cp "$game" "$dir/games/"
            cp -r "$data" "$dir/share/pomstalka" && ln -s ../../games/pomstalka "$dir/links/deep/pomstalka"
            echo "$dir/links/deep/pomstalka" ;;
  esac
}

# name | layout | POMSTALKA_DATA (under the case's folder @) | removed (under @) | the message, or "starts"
cases=(
  "installed: bin/ and share/pomstalka|installed|||starts"
  "started through a link: the link is followed|linked|||starts"
  "POMSTALKA_DATA over a broken folder beside the game|build|@/good|@/assets/pictures|starts"
  "no data folder at all|installed||@/share/pomstalka|no data folder: neither @/share/pomstalka nor @/bin/assets exists (POMSTALKA_DATA=DIR names another)"
  "POMSTALKA_DATA names no folder|build|@/nowhere||the data folder @/nowhere (POMSTALKA_DATA) does not exist"
  "POMSTALKA_DATA names a file|build|@/pomstalka||the data folder @/pomstalka is not a folder"
  "no pictures/|installed||@/share/pomstalka/pictures|the data folder @/share/pomstalka is incomplete, missing: pictures/"
  "no sounds/|build||@/assets/sounds|the data folder @/assets is incomplete, missing: sounds/"
  "no list of the pictures|installed||@/share/pomstalka/pictures.tsv|the data folder @/share/pomstalka is incomplete, missing: pictures.tsv"
  "nothing but sounds/|build||@/assets/pictures @/assets/pictures.tsv|the data folder @/assets is incomplete, missing: pictures/, pictures.tsv"
)

n=0
for row in "${cases[@]}"; do
  IFS='|' read -r name layout over removed want <<<"$row"
  dir=$work/case$((n += 1))
  bin=$(lay_out "$dir" "$layout")
  cp -r "$data" "$dir/good"
  for path in ${removed//@/$dir}; do rm -rf "$path"; done
  vars=(-u POMSTALKA_DATA SDL_AUDIODRIVER=dummy)
  [[ -n "$over" ]] && vars+=("POMSTALKA_DATA=${over//@/$dir}")
  run_game "$bin" "${vars[@]}"
  before=$failed
  if [[ "$want" == starts ]]; then
    [[ -n "$(window form mine)" ]] || bad "$name: no intro window"
  else
    want=${want//@/$dir}
    box=$(window box)  # SDL's own box, shown before SDL starts, names no process
    [[ -n "$box" ]] || bad "$name: no error box"
    [[ -z "$("$xwin" find Pomstalka form "$game_pid" 2>/dev/null)" ]] || bad "$name: a window of the game opened"
    [[ -n "$box" ]] && { "$xwin" close "$box" || bad "$name: the error box cannot be closed"; }
    wait_exit 10
    [[ "$rc" == 1 ]] || bad "$name: exit code $rc, not 1"
    grep -qxF "Pomstalka: $want" "$work/game.log" || bad "$name: says \"$(cat "$work/game.log")\", not \"$want\""
  fi
  stop_game
  ((failed == before)) && pass "$name: ${want}"
done
finish
