#!/usr/bin/env bash
# Picture faults: with a picture missing or broken the game stops at its
# start, before any window and before anything is decoded, with a message
# naming the file, and exits with a code that is neither 0 nor a crash. A
# picture is broken when its header does not give exactly the size the list
# of pictures (pictures.tsv) has for it (however large it claims to be), or
# when it does not end as a whole file of its kind (cut short in its body).
# Each case breaks one file in a copy of the game's folder (the data folder
# is found beside the executable), made here by the test, and starts it under
# a private Xvfb; the error box it shows is closed like a window manager
# would. That box also ends with the game on SIGTERM, and answers Return on
# a display without a window manager.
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
  "a scene picture cut short in its body|ulice.jpg|half"
  "an item picture cut short in its body|item_brokovnice.gif|half"
  "the credits picture short of its last rows|konec.bmp|half"
  "a scene picture whose header claims 65500 x 65500|ulice.jpg|huge-header"
  "a scene picture of another size|mapa.jpg|other-size"
  "the icon at 4000 x 4000|icon.png|huge"
  "a cursor at 4000 x 4000|cursor_talk.png|huge"
  "the list of pictures missing|pictures.tsv|rm-list"
)

# A JPEG of 8 x 8 pixels whose frame header is made to claim 65500 x 65500:
# a few hundred bytes that would ask for gigabytes.
huge_header_jpeg() {
  convert -size 8x8 xc:grey "$1.small.jpg"
  local at
  at=$(LC_ALL=C grep -obUaP '\xFF\xC0' "$1.small.jpg" | head -n 1 | cut -d: -f1)
  cp "$1.small.jpg" "$1"
  printf '\xFF\xDC\xFF\xDC' | dd of="$1" bs=1 seek=$((at + 5)) conv=notrunc status=none
  rm "$1.small.jpg"
}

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
    huge-header) huge_header_jpeg "$pic" ;;
    other-size) convert -size 700x500 xc:grey "$pic" ;;
    huge) convert -size 4000x4000 xc:orange "$pic" ;;
    rm-list) rm "$dir/assets/pictures.tsv" ;;
  esac
  run_game "$dir/pomstalka" SDL_AUDIODRIVER=dummy
  before=$failed
  box=$(window box)
  if [[ -z "$box" ]]; then
    bad "$name: no error box"
  else
    [[ -z "$("$xwin" find Pomstalka form "$game_pid")" ]] || bad "$name: the intro window opened"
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

# A picture whose header and end are sound but whose data is not: found by
# the decoding after the first frame, and said in a box over the intro.
copy_game "$work/inside"
pic=$work/inside/assets/pictures/cursor_look.png
at=$(LC_ALL=C grep -obUa IDAT "$pic" | head -n 1 | cut -d: -f1)
head -c 40 /dev/zero | dd of="$pic" bs=1 seek=$((at + 8)) conv=notrunc status=none

# The error box ends with the game whatever answers it, on a bare display
# with no window manager: SIGTERM at any moment (the process itself, not its
# group), and Return (the box takes the keyboard itself).
# name | the broken copy of the game | how the box is answered
cases=(
  "SIGTERM while the error box is up|ulice-half|kill -TERM \"\$game_pid\""
  "Return on the error box without a window manager|ulice-half|xdotool key Return"
  "SIGTERM while the box of a picture broken inside is up|inside|kill -TERM \"\$game_pid\""
)
for row in "${cases[@]}"; do
  IFS='|' read -r name copy answer <<<"$row"
  run_game "$work/$copy/pomstalka" SDL_AUDIODRIVER=dummy
  before=$failed
  box=$(window box)
  [[ -z "$box" ]] && box=$(window box)  # the decoding may take a while
  if [[ -z "$box" ]]; then
    bad "$name: no error box"
  else
    sleep 0.3
    eval "$answer"
    wait_exit 2
    if [[ "$rc" == running ]]; then
      bad "$name: the game did not end within 2 s"
    elif [[ "$rc" != 1 ]]; then
      bad "$name: exit code $rc, not 1"
    fi
    [[ -z "$("$xwin" find Pomstalka any 2>/dev/null)" ]] || bad "$name: a window of the game is left on the screen"
  fi
  grep -q "^Pomstalka: .*$copy/assets/pictures" "$work/game.log" || bad "$name: the terminal was not told"
  stop_game
  ((failed == before)) && pass "$name: the game ends with exit code 1"
done
finish
