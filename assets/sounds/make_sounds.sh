#!/usr/bin/env bash
# Synthesises the game's sound effects with sox:
#   bum.wav     a blow (bottle on a head)
#   bum2.wav    a second, different blow (stone on a head)
#   sklo.wav    breaking glass
#   Shoot.wav   a loud shot
#   ShootTl.wav a silenced shot ("pfft")
# All: 22050 Hz, 16-bit signed, mono, under 1.5 s, peak at -1.5 dBFS or lower.
# Needs sox; installs it when missing.
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v sox >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq && $sudo apt-get install -y -qq sox
fi

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
S="sox -R -q"   # -R: the same noise on every run
OUT=(-r 22050 -b 16 -e signed-integer -c 1)
part() { $S -n -r 22050 -c 1 -b 16 "$tmp/$1.wav" "${@:2}"; }
# finish NAME FILE [PEAK_DB]: convert to the game's format, peak normalised
finish() { sox -R -q "$tmp/$1.wav" "${OUT[@]}" "$2" gain -n "${3:--1.5}"; }

# bum: a dull thud, falling low tone plus a short muffled crack
part thud synth 0.45 sine 130-38 fade q 0.002 0.45 0.42
part crack synth 0.08 brownnoise lowpass 900 fade q 0.001 0.08 0.07
$S -m "$tmp/thud.wav" "$tmp/crack.wav" "$tmp/bum.wav"
finish bum bum.wav

# bum2: a harder, higher smack that bounces once
part smack synth 0.18 sine 220-70 fade q 0.001 0.18 0.16
part slap synth 0.05 whitenoise bandpass 1800 1.2q fade q 0.001 0.05 0.045
part hit1 synth 0.05 whitenoise lowpass 1200 fade q 0.001 0.05 0.045
$S -m "$tmp/smack.wav" "$tmp/slap.wav" "$tmp/hit1.wav" "$tmp/one.wav"
$S "$tmp/one.wav" "$tmp/echo.wav" vol 0.45 pad 0.14
$S -m "$tmp/one.wav" "$tmp/echo.wav" "$tmp/bum2.wav" vol 0.5 pad 0 0.15 reverb 20 50 30
finish bum2 bum2.wav

# sklo: a crash of noise and a shower of bright tinkles
part crash synth 0.6 whitenoise vol 0.5 highpass 2500 fade q 0.002 0.6 0.55
pings=()
i=0
for tink in "0.00 4200" "0.04 5600" "0.09 3300" "0.13 6400" "0.19 4800" "0.26 3900" "0.34 5200" "0.45 6100" "0.57 4400"; do
  set -- $tink
  part "ping$i" synth 0.22 sine "$2" fade q 0.001 0.22 0.21 vol 0.5 pad "$1"
  pings+=("$tmp/ping$i.wav"); i=$((i+1))
done
$S -m "$tmp/crash.wav" "${pings[@]}" "$tmp/sklo.wav" vol 0.5 pad 0 0.3 reverb 25 50 40
finish sklo sklo.wav

# Shoot: a sharp bang, a low boom and a short room echo
part bang synth 0.5 whitenoise lowpass 3500 fade q 0.001 0.5 0.48
part boom synth 0.5 sine 90-35 fade q 0.001 0.5 0.45
$S -m "$tmp/bang.wav" "$tmp/boom.wav" "$tmp/Shoot.wav" overdrive 8 vol 0.5 pad 0 0.7 reverb 40 50 60 fade q 0 1.2 0.3
finish Shoot Shoot.wav

# ShootTl: a soft puff through the silencer, then the click of the slide
part puff synth 0.22 pinknoise bandpass 1400 0.8q fade q 0.01 0.22 0.2
part click synth 0.02 square 2600 fade q 0.001 0.02 0.015 vol 0.25 pad 0.16
$S -m "$tmp/puff.wav" "$tmp/click.wav" "$tmp/ShootTl.wav"
finish ShootTl ShootTl.wav -7.5   # much quieter than the real shot

for f in bum.wav bum2.wav sklo.wav Shoot.wav ShootTl.wav; do echo "made $f"; done
