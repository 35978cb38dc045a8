#!/usr/bin/env bash
# Renders every scene (as at the start, and with all sprites and hotspots
# shown and outlined) and the full inventory, and joins them into contact.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build >/dev/null
cmake --build build --target pomstalka-contact game_data -j"$(nproc)" >/dev/null
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
build/pomstalka-contact "$tmp"
montage "$tmp"/*.png -tile 6x -geometry 320x240+3+3 -background '#333' docs/screens/contact.png
echo "wrote docs/screens/contact.png"
