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
  local file=$1 geo="" id w h x y row margin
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
  local -a col
  mapfile -t col < <($convert "$file" -crop "1x$h+$((x + w / 2))+$y" +repage -depth 8 txt:- |
                     sed -n 's/^0,\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\2/p')
  ((${#col[@]} == h)) || return 1
  margin=${col[h - 5]}
  for ((row = h - 5; row > 0; row--)); do
    if [[ "${col[row]}" != "$margin" ]]; then
      ok_x=$((x + w / 2)) ok_y=$((y + row - 5))
      return 0
    fi
  done
  return 1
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
