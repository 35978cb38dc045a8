#!/usr/bin/env bash
# What the machine around the game hands it that it must not trust:
#  - a font file damaged after fontconfig listed it (fontconfig's cache still
#    names it): the game stops at its start with its message about the font,
#    before any window, instead of playing with no text at all; SIGTERM
#    ends it while that message's box is up;
#  - POMSTALKA_TRACE naming a FIFO nobody reads, or a device: the game starts
#    as usual without a trace instead of hanging before any window; a
#    regular file gets the frames;
#  - reading aloud (--speak) without espeak-ng's data: the game plays on
#    silently and says so once on the terminal; with the data, what is read
#    reaches the sound output;
#  - a file size limit too small for a saved game (ulimit -f 1): the game
#    starts and plays on, its autosave failing as on a full disk (said on the
#    terminal), instead of being killed by SIGXFSZ at its first autosave.
# Each case sets up a font folder or a trace file of its own under a private
# Xvfb.
# usage: environment.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
start_x

# A fontconfig of its own: only the Liberation fonts copied into a folder.
fonts=$work/fonts
mkdir -p "$fonts/files" "$fonts/cache"
cp /usr/share/fonts/truetype/liberation/LiberationSans-{Bold,Regular}.ttf "$fonts/files/"
cat >"$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$fonts/files</dir><cachedir>$fonts/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$fonts/fonts.conf
fc-cache -f >/dev/null

# name | what is done first | the game must then: start, stop (its box
# answered), or end on SIGTERM while its box is up (SDL's own box, as no
# font draws the game's, shown by a child process that must go too)
cases=(
  "the fonts whole|true|start"
  "the bold font cut short after fontconfig listed it|truncate -s 3000 $fonts/files/LiberationSans-Bold.ttf|stop"
  "the bold font cut short, SIGTERM on the box|true|end on SIGTERM"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name change outcome <<<"$row"
  $change
  before=$failed
  fc-list | grep -q LiberationSans-Bold || bad "$name: fontconfig no longer lists the bold font (the case would prove nothing)"
  run_game "$game" SDL_AUDIODRIVER=dummy
  if [[ "$outcome" == start ]]; then
    [[ -n "$(window form mine)" ]] || bad "$name: no window"
    stop_game
  elif [[ "$outcome" == "end on SIGTERM" ]]; then
    [[ -n "$(window box)" ]] || bad "$name: no box"
    kill -TERM "$game_pid"
    wait_exit 2
    [[ "$rc" != running ]] || bad "$name: the game did not end within 2 s"
    sleep 0.5
    [[ -z "$("$xwin" find Pomstalka any 2>/dev/null)" ]] || bad "$name: the box stays on the screen"
    stop_game
  else
    # The message in an error box too, closed as a window manager would.
    box=$(window box)
    [[ -n "$box" ]] && "$xwin" close "$box"
    wait_exit 10
    [[ "$rc" == 1 ]] || bad "$name: exit code $rc"
    grep -q 'Nenašel jsem písmo s českými znaky' "$work/game.log" || bad "$name: no word of the font"
    [[ -z "$("$xwin" find Pomstalka form "$game_pid" 2>/dev/null)" ]] || bad "$name: a window opened"
    stop_game
  fi
  ((failed == before)) && pass "$name: the game must $outcome, and it does"
done
unset FONTCONFIG_FILE

# name | POMSTALKA_TRACE | whether frames are written to it
mkfifo "$work/fifo"
cases=(
  "a FIFO nobody reads|$work/fifo|no"
  "a device|/dev/full|no"
  "a file not there yet|$work/new/../trace|yes"
)
mkdir -p "$work/new"
for row in "${cases[@]}"; do
  IFS='|' read -r name trace frames <<<"$row"
  before=$failed
  run_game "$game" SDL_AUDIODRIVER=dummy POMSTALKA_TRACE="$trace"
  [[ -n "$(window form mine)" ]] || bad "$name: the game did not start (no window in 10 s)"
  sleep 0.5
  stop_game
  if [[ "$frames" == yes ]]; then
    grep -q '^frame Form1 ' "$trace" || bad "$name: no frames traced"
    ((failed == before)) && pass "$name as the trace: the game starts and traces its frames"
  else
    grep -q 'no trace' "$work/game.log" || bad "$name: no word that there is no trace"
    ((failed == before)) && pass "$name as the trace: the game starts without a trace"
  fi
done

# name | ESPEAK_DATA_PATH | what the sound output must hold
cases=(
  "reading aloud with espeak-ng's data||sound"
  "reading aloud without espeak-ng's data|$work/no-espeak-data|silence"
)
mkdir -p "$work/no-espeak-data"
for row in "${cases[@]}"; do
  IFS='|' read -r name espeak output <<<"$row"
  before=$failed
  vars=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speech.raw")
  [[ -n "$espeak" ]] && vars+=(ESPEAK_DATA_PATH="$espeak")
  rm -f "$work/speech.raw"
  run_game "$game" "${vars[@]}" -- --new --speak
  # The intro's first slide and the disclaimer are read; then the street.
  gw=$(skip_intro) || gw=""
  [[ -n "$gw" ]] || bad "$name: the game window did not come"
  sleep 1.5
  wait_exit 0
  [[ "$rc" == running ]] || bad "$name: the game ended ($rc)"
  stop_game
  heard=silence
  [[ "$(tr -d '\000' <"$work/speech.raw" 2>/dev/null | head -c 1 | wc -c)" == 1 ]] && heard=sound
  [[ "$heard" == "$output" ]] || bad "$name: expected $output in the sound output, got $heard"
  told=$(grep -c 'reading aloud is not available' "$work/game.log" || true)
  if [[ "$output" == silence ]]; then
    [[ "$told" == 1 ]] || bad "$name: the terminal was told $told times that reading aloud is not available"
  else
    [[ "$told" == 0 ]] || bad "$name: the terminal says reading aloud is not available"
  fi
  ((failed == before)) && pass "$name: $output in the sound output, the game plays on"
done

before=$failed
run_game bash SDL_AUDIODRIVER=dummy -- -c 'ulimit -f 1; exec "$@"' limited "$game" --new
gw=$(skip_intro) || gw=""
if [[ -z "$gw" ]]; then
  bad "a file size limit of 1 KiB: the game window did not come"
else
  click_in "$gw" 116 436  # the bottle: a change the autosave writes
  sleep 1
  wait_exit 0
  [[ "$rc" == running ]] || bad "a file size limit of 1 KiB: the game ended ($rc)"
  grep -q 'cannot write .*autosave.*File too large' "$work/game.log" ||
    bad "a file size limit of 1 KiB: the terminal is not told that the autosave cannot be written"
fi
stop_game
((failed == before)) && pass "a file size limit of 1 KiB: the game plays on, its autosave failing as on a full disk"
finish
