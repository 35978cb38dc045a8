#!/usr/bin/env bash
# Sound faults: the game starts and plays on without an audio device, and
# with the blow's sound file missing, broken or absurd (a rate of 1 Hz, six
# channels, ten minutes: made here by the test) it stays silent and plays on
# at once: no crash, no freeze while such a sound would be resampled.
# Each case starts a copy of the game under a private Xvfb, skips the intro,
# takes the bottle and stabs the tramp (which plays "bum.wav"), checks that
# the stabbed tramp is on the screen and that the game still runs, and ends
# it with the close label (exit code 0). With SDL's disk driver the sound
# output is written to a file: sound in it for the good file, only silence
# for the broken ones.
# usage: audio.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
start_x

# name | SDL audio driver | what happens to sounds/bum.wav | the disk output holds
cases=(
  "no sound card, whatever drivers SDL tries||-|"
  "no audio device|none-such|-|"
  "audio without a device behind it|dummy|-|"
  "the sound file intact|disk|-|sound"
  "the sound file missing|disk|rm|silence"
  "the sound file empty|disk|empty|silence"
  "the sound file not a WAV|disk|text|silence"
  "the sound file cut off in its header|disk|cut|silence"
  "a sound at 1 Hz (200 KB to be resampled whole)|disk|rate1|silence"
  "a sound with six channels|disk|channels6|silence"
  "a sound of ten minutes|disk|long|silence"
)

# A WAV file of PCM samples with the given format, its samples noise:
# wav FILE RATE CHANNELS BITS DATA_BYTES
le() { local v=$1 n=$2 i; for ((i = 0; i < n; i++)); do printf '\\x%02x' $(((v >> (8 * i)) & 255)); done; }
wav() {
  local file=$1 rate=$2 ch=$3 bits=$4 bytes=$5
  {
    printf 'RIFF%bWAVEfmt %b' "$(le $((36 + bytes)) 4)" "$(le 16 4)"
    printf '%b%b%b%b%b%b' "$(le 1 2)" "$(le "$ch" 2)" "$(le "$rate" 4)" "$(le $((rate * ch * bits / 8)) 4)" \
      "$(le $((ch * bits / 8)) 2)" "$(le "$bits" 2)"
    printf 'data%b' "$(le "$bytes" 4)"
    head -c "$bytes" /dev/urandom
  } >"$file"
}

for row in "${cases[@]}"; do
  IFS='|' read -r name driver change output <<<"$row"
  dir=$work/$driver-$change
  copy_game "$dir"
  wav=$dir/assets/sounds/bum.wav
  case $change in
    rm) rm "$wav" ;;
    empty) : >"$wav" ;;
    text) echo "no sound here" >"$wav" ;;
    cut) head -c 20 "$wav" >"$wav.cut" && mv "$wav.cut" "$wav" ;;
    rate1) wav "$wav" 1 1 16 200000 ;;
    channels6) wav "$wav" 22050 6 16 60000 ;;
    long) wav "$wav" 8000 1 8 4800000 ;;
  esac
  run_game "$dir/pomstalka" SDL_AUDIODRIVER="$driver" SDL_DISKAUDIOFILE="$dir/out.raw"
  if ! gw=$(skip_intro) || [[ -z "$gw" ]]; then
    bad "$name: the game window did not come"
    stop_game
    continue
  fi
  click_in "$gw" 116 436  # the bottle on the street
  import -window "$gw" -crop 330x313+216+176 "$dir/before.png"
  drag_in "$gw" 705 155 380 332  # the bottle from the inventory onto the tramp
  sleep 1
  import -window "$gw" -crop 330x313+216+176 "$dir/after.png"
  differ=$(compare -metric AE "$dir/before.png" "$dir/after.png" null: 2>&1 || true)
  wait_exit 0
  if [[ "$rc" != running ]]; then
    bad "$name: the game ended when the sound should have played"
    continue
  fi
  before=$failed
  if [[ ! "$differ" =~ ^[0-9]+$ ]] || ((differ < 1000)); then
    bad "$name: the stabbed tramp is not on the screen ($differ pixels changed)"
  fi
  # Nothing about the missing sound on the terminal: ALSA's own complaints
  # included.
  if grep -qi 'alsa' "$work/game.log"; then
    bad "$name: the terminal got: $(grep -i -m1 alsa "$work/game.log")"
  fi
  if [[ -n "$output" ]]; then
    heard=silence
    [[ -s "$dir/out.raw" ]] || heard="no output"
    [[ "$(tr -d '\000' <"$dir/out.raw" | head -c 1 | wc -c)" == 1 ]] && heard=sound
    [[ "$heard" == "$output" ]] || bad "$name: expected $output in the sound output, got $heard"
  fi
  click_in "$gw" 784 16  # the close label
  wait_exit 10
  [[ "$rc" == 0 ]] || bad "$name: the close label gave exit code $rc"
  stop_game
  ((failed == before)) && pass "$name: the game plays on${output:+ ($output in the sound output)}"
done
finish
