#!/usr/bin/env bash
# Renders every scene (as at the start, and with all sprites and hotspots
# shown and outlined) and the full inventory, and joins them into contact.png;
# then plays screenshots.script for the screenshots of the AppStream data.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build >/dev/null
cmake --build build --target pomstalka-contact game_data -j"$(nproc)" >/dev/null
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
build/pomstalka-contact "$tmp"
montage "$tmp"/*.png -tile 6x -geometry 320x240+3+3 -background '#333' docs/screens/contact.png
echo "wrote docs/screens/contact.png"
# The screenshots of the game's AppStream data, saved games kept out of home.
cmake --build build --target pomstalka-script -j"$(nproc)" >/dev/null
(cd docs/screens && XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config ../../build/pomstalka-script screenshots.script)
