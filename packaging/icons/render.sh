#!/usr/bin/env bash
# Renders the game's icon (assets/src/pictures/icon.svg) into the sizes of the
# desktop's icon theme: hicolor/NxN/apps/cz.example.pomstalka.png. The 32-pixel
# one is the game's window icon itself (assets/pictures/icon.png, rendered by
# assets/render.sh from the same drawing), installed as it is; the SVG is
# installed as the scalable one; the browser version's
# icons at 192 and 512 pixels go to web/icons/. Needs rsvg-convert (librsvg2-bin); installs
# it when missing.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v rsvg-convert >/dev/null; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq && $sudo apt-get install -y -qq librsvg2-bin
fi
for size in 48 64 128 256; do
  out=hicolor/${size}x${size}/apps/cz.example.pomstalka.png
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$size" -h "$size" ../../assets/src/pictures/icon.svg -o "$out"
  echo "rendered $out"
done
# The browser version's icons, named by its web app manifest (web/).
for size in 192 512; do
  out=../../web/icons/icon-$size.png
  rsvg-convert -w "$size" -h "$size" ../../assets/src/pictures/icon.svg -o "$out"
  echo "rendered $out"
done
