#!/usr/bin/env bash
# Renders the SVG drawings under src/pictures/ into the pictures the game loads
# (pictures/), each to the pixel size and format listed in pictures.tsv.
#   ./render.sh              render every picture whose SVG exists
#   ./render.sh STEM...      render only these (e.g. ulice tulak_ubodan)
#   ./render.sh --placeholders   write flat labelled stand-ins for pictures without an SVG
# Needs rsvg-convert (librsvg2-bin) and ImageMagick; installs them when missing.
set -euo pipefail
cd "$(dirname "$0")"

need() { command -v "$1" >/dev/null 2>&1 || return 1; }
if ! need rsvg-convert || ! convert -version 2>/dev/null | grep -q ImageMagick; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq && $sudo apt-get install -y -qq librsvg2-bin imagemagick
fi

placeholders=0
want=()
for a in "$@"; do
  case "$a" in
    --placeholders) placeholders=1 ;;
    *) want+=("$a") ;;
  esac
done

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
status=0
while IFS=$'\t' read -r file w h what; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  stem="${file%.*}"; ext="${file##*.}"
  if ((${#want[@]})); then
    hit=0; for s in "${want[@]}"; do [[ "$s" == "$stem" ]] && hit=1; done
    ((hit)) || continue
  fi
  src="src/pictures/$stem.svg"
  png="$tmp/$stem.png"
  if [[ -f "$src" ]]; then
    ((placeholders)) && continue
    rsvg-convert -w "$w" -h "$h" "$src" -o "$png"
  elif ((placeholders)); then
    convert -size "${w}x${h}" xc:'#c8b890' -fill black -stroke black \
      -draw "rectangle 0,0 $((w-1)),$((h-1))" -fill '#c8b890' -draw "rectangle 1,1 $((w-2)),$((h-2))" \
      -fill black -stroke none -pointsize 12 -gravity center -annotate 0 "$stem" "$png"
  else
    echo "missing source: $src" >&2; status=1; continue
  fi
  out="pictures/$file"
  case "$ext" in
    jpg) convert "$png" -background white -alpha remove -alpha off -quality 90 "$out" ;;
    gif) convert "$png" -background white -alpha remove -alpha off "$out" ;;
    bmp) convert "$png" -background black -alpha remove -alpha off -threshold 50% -type bilevel -colors 2 "BMP3:$out" ;;
    png) cp "$png" "$out" ;;
    *) echo "unknown format: $file" >&2; status=1; continue ;;
  esac
  echo "rendered $out (${w}x${h})"
done < pictures.tsv
exit $status
