#!/usr/bin/env bash
# Puts every inventory picture beside the item as the player finds it (its
# sprite, or the piece of the scene picture that shows it), both three times
# enlarged pixel for pixel, one labelled cell an item, into items.png. Reads
# the rendered pictures in assets/pictures/ (assets/render.sh makes them).
#   docs/screens/items.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/screens/items.png}
pics=assets/pictures
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# item picture | where it comes from | what the scene shows: a picture, or
# PICTURE@WxH+X+Y for a piece of one, or "-" when no scene draws the item
items=(
  "item_lahev.gif|street: the bottle on the pavement|lahev_sprite.jpg"
  "item_baterky.gif|pub front: batteries on the pavement|baterky_sprite.gif"
  "item_absinth.gif|bar: absinth on the counter|absinth_sprite.gif"
  "item_whiskey.gif|bar: whiskey on the counter|whiskey_sprite.gif"
  "item_pivo.gif|bar: beer on the counter|pivo_sprite.gif"
  "item_zapalky.gif|bar: matches on the barrel|zapalky_sprite.gif"
  "item_kufr.gif|shop: case on the shelf|kufr_sprite.gif"
  "item_rukavice.gif|shop: gloves on the hook|rukavice_sprite.gif"
  "item_kleste.gif|shop: pliers on the shelf|kleste_sprite.gif"
  "item_kamen.gif|army shop: stone on the floor|kamen_sprite.gif"
  "item_atomovka.gif|army shop: bomb on the counter|atomovka_sprite.gif"
  "item_brokovnice.gif|army shop: shotgun on the wall|brokovnice_sprite.gif"
  "item_pistole.gif|army shop: pistol on the wall|pistole_sprite.gif"
  "item_pistole_tlumic.gif|pistol + silencer (army shop pistol)|pistole_sprite.gif"
  "item_tlumic.gif|silencer: the tramp gives it, not drawn|-"
  "item_baterka.gif|alley: the torch in the fellow's pocket|typ.jpg@40x42+40+156"
  "item_pas.gif|alley: licence from his pocket, not drawn|-"
  "item_klic.gif|bedroom: key from the boss, not drawn|-"
)

zoom=300%
frame() { # picture -> enlarged, on a grey mat so a white background shows
  convert "$1" -filter point -resize "$zoom" -bordercolor '#888' -border 3 +repage "$2"
}
n=0
for row in "${items[@]}"; do
  IFS='|' read -r item what scene <<<"$row"
  n=$((n + 1)); cell=$(printf '%s/%02d.png' "$tmp" "$n")
  if [[ "$scene" == - ]]; then
    convert -size 90x60 xc:'#bbb' -font DejaVu-Sans -pointsize 11 -gravity center \
      -annotate 0 'not in\na scene' "$tmp/s.png"
  elif [[ "$scene" == *@* ]]; then
    convert "$pics/${scene%@*}" -crop "${scene#*@}" +repage "$tmp/c.png"
    frame "$tmp/c.png" "$tmp/s.png"
  else
    frame "$pics/$scene" "$tmp/s.png"
  fi
  frame "$pics/$item" "$tmp/i.png"
  convert -background '#d8d8d8' "$tmp/s.png" -size 24x1 xc:'#d8d8d8' "$tmp/i.png" -gravity center +append +repage "$tmp/p.png"
  w=$(identify -format '%w' "$tmp/p.png"); ((w < 300)) && w=300
  convert "$tmp/p.png" -background '#d8d8d8' -gravity center -extent "${w}x" \
    -gravity north -splice 0x34 -font DejaVu-Sans -pointsize 13 -fill black \
    -annotate +0+2 "$item" -pointsize 11 -annotate +0+19 "$what" +repage "$cell"
done

# Last cell: every item in the inventory panel, placed and cut to its control
# as src/world/inventory.cpp lists them (twips, 15 a pixel), the topmost drawn
# last; the silenced pistol is left out, it takes the plain pistol's place.
# The broken bottle lies on the window over the panel's top left corner.
draw=(-draw "image over 6,6 0,0 '$pics/item_lahev.gif'")
while read -r x y w h pic; do
  [[ "$pic" == item_pistole_tlumic.gif ]] && continue
  convert "$pics/$pic" -crop "$((w / 15))x$((h / 15))+0+0" +repage "$tmp/cut-$pic.png"
  draw=(-draw "image over $((x / 15)),$((y / 15)) 0,0 '$tmp/cut-$pic.png'" "${draw[@]}")
done < <(grep -o '{"[^"]*", N_("[^"]*"), [0-9]*, [0-9]*, [0-9]*, [0-9]*, "item_[a-z_]*\.gif"' src/world/inventory.cpp |
  sed -E 's/.*\), ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+), "([^"]+)"$/\1 \2 \3 \4 \5/')
n=$((n + 1))
convert -size 117x453 xc:white "${draw[@]}" -filter point -resize 200% -bordercolor '#888' -border 3 \
  -background '#d8d8d8' -gravity center -extent 300x -gravity north -splice 0x34 -font DejaVu-Sans \
  -pointsize 13 -annotate +0+2 'the inventory panel, 2x' -pointsize 11 -annotate +0+19 'all items in place' \
  +repage "$(printf '%s/%02d.png' "$tmp" "$n")"

montage "$tmp"/[0-9]*.png -tile 4x -geometry '+8+8' -background '#d8d8d8' \
  -title 'scene (left) and inventory (right), 3x' -font DejaVu-Sans "$out"
echo "wrote $out"
