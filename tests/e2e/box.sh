# Sourced by window.sh and bench/run.sh: finding the OK button of the game's
# message box on the screen. No window manager runs under Xvfb, so the box gets
# no keyboard focus: it is answered with a click.

# ImageMagick's own convert, not a wrapper of the same name earlier on PATH.
convert=convert
[[ -x /usr/bin/convert ]] && convert=/usr/bin/convert

# Sets ok_x, ok_y to a screen point on the OK button of the open box and
# leaves a screenshot in FILE; returns 1 while no box is open. The box is the
# shown dialog window titled "Pomstalka" (the game's own windows bear the
# same title, but are normal windows); its button lies centred at the bottom.
ok_button() {
  local file=$1 geo="" id w h x y row col
  while read -r id; do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
    geo=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h, x, y}')
    break
  done < <(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Pomstalka": .*/\1/p')
  [[ -n "$geo" ]] || return 1
  read -r w h x y <<<"$geo"
  ((w > 20 && h > 20)) || return 1
  import -window root "$file"
  # The bottom rows of the box, the frame left out: the lowest row that is not
  # all margin is the bottom edge of the buttons; OK is the first of them.
  local band=60 found
  ((h > band + 10)) || return 1
  found=$($convert "$file" -crop "$((w - 16))x$band+$((x + 8))+$((y + h - band))" +repage -depth 8 txt:- |
          awk -v band="$band" '
            /^#/ {next}
            { split($1, p, /[,:]/); px[p[2], p[1]] = $3; if (p[1] + 1 > width) width = p[1] + 1 }
            END {
              margin = px[band - 5, int(width / 2)]
              for (row = band - 5; row > 0; row--) {
                first = -1
                for (c = 0; c < width; c++) {
                  if (px[row, c] != margin) { if (first < 0) first = c; last = c }
                  else if (first >= 0) break
                }
                if (first >= 0) { print int((first + last) / 2), row; exit }
              }
            }')
  [[ -n "$found" ]] || return 1
  read -r col row <<<"$found"
  ok_x=$((x + 8 + col)) ok_y=$((y + h - band + row - 5))
  return 0
}

# Waits for the box: await_ok_button FILE TRIES PAUSE looks for the OK button
# up to TRIES times, PAUSE seconds apart; false when it never showed.
await_ok_button() {
  for _ in $(seq "$2"); do
    ok_button "$1" && return 0
    sleep "$3"
  done
  return 1
}
