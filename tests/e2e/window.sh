#!/usr/bin/env bash
# The real game in a real window: starts pomstalka under a private Xvfb, plays
# it with real pointer events (xdotool: moves, clicks, press-move-release
# drags) and reads the screen back (ImageMagick's import). At each step the
# window must come to show exactly what pomstalka-script draws for the same
# moment of the game (the same drawing code), and the steps' own changes are
# checked on the screen as well: the title, the slides, the disclaimer box
# (answered by clicking its OK button), the money box, the bottle in the
# inventory, the stabbed tramp, a tooltip, the talk cursor (read back with
# XFixes by xprobe) and the close label ending the process with exit code 0.
#
# usage: window.sh POMSTALKA POMSTALKA-SCRIPT XPROBE ARTEFACT_DIR [SCALE]
# With SCALE (a whole number, default 1) the game runs with --scale SCALE on
# a screen that much larger, and every point and picture of the runner is
# scaled up the same (each pixel repeated) before it is compared.
# On failure the screenshots stay in ARTEFACT_DIR: real/ (the screen),
# ref/ (the runner's pictures) and diff/ (where the two differ); E2E_KEEP=1
# keeps them after a pass too. E2E_WINDOW_CLASS is the class the window has
# in X (under Wine its program's name: tests/windows/run.sh).
set -euo pipefail
window_class=${E2E_WINDOW_CLASS:-'("pomstalka" "pomstalka")'}

game=$(realpath "$1") runner=$(realpath "$2") probe=$(realpath "$3") out=$(realpath -m "$4") scale=${5:-1}
# The cursors are read back from the data folder the game itself uses:
# POMSTALKA_DATA, else assets/ beside it (a build tree), else ../share/pomstalka
# (installed; realpath has followed a link to the game).
data=${POMSTALKA_DATA:-$(dirname "$game")/assets}
[[ -n "${POMSTALKA_DATA:-}" || -d "$data" ]] || data=$(dirname "$(dirname "$game")")/share/pomstalka
pictures=$data/pictures

for tool in Xvfb xdotool xwininfo import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/deps.sh --tests installs it)"
    [[ -n "${CI:-}" ]] && exit 1
    exit 77
  fi
done
source "$(dirname "$0")/box.sh"

rm -rf "$out"
mkdir -p "$out/real" "$out/ref" "$out/diff"
xvfb_pid="" game_pid="" passed=0

cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  [[ -n "$game_pid" ]] && ! kill -0 "$game_pid" 2>/dev/null && echo "  the game is no longer running"
  [[ -f "$out/game.log" ]] && sed 's/^/  game: /' "$out/game.log"
  echo "Screenshots kept in $out (real/ screen, ref/ pomstalka-script, diff/ differences)"
  echo "$passed passed, 1 failed"
  exit 1
}
pass() {
  passed=$((passed + 1))
  echo "ok: $*"
}

# --- the steps: real input and the runner's line for the same input ---

# Screen 1024x768 (times the scale), the window 800x600 (times the scale)
# centred on it. Points below are the game's pixels; sx and sy (given X Y)
# turn them into screen pixels.
screen_w=$((1024 * scale)) screen_h=$((768 * scale))
ox=$((112 * scale)) oy=$((84 * scale))
win_w=$((800 * scale)) win_h=$((600 * scale))
away_x=4 away_y=4  # a point off the window: no tooltip, no hover
sx() { echo $((ox + $1 * scale)); }
sy() { echo $((oy + $2 * scale)); }

title=(160 192 489 41)     # the credit line / title label of the intro
slide=(16 24 653 468)      # the slide and scene area
narration=(16 496 489 89)  # the intro's narration
money=(698 58 69 15)       # inside the money box
item=(680 144 51 23)       # the first inventory place: the bottle
stabbed=(216 168 330 319)  # the stabbed tramp
dal=(732 184)              # "Dál"
bottle=(116 436)           # the bottle on the street
tramp=(300 300)
close=(784 16)             # Label1

# The reference script (the same steps as the browser test) run by
# pomstalka-script: ref/NAME.png for each checkpoint.
cp "$(dirname "$0")/steps.script" "$out/ref.script"
if ! (cd "$out" && "$runner" ref.script >runner.log 2>&1); then
  cat "$out/runner.log"
  fail "pomstalka-script could not play the steps (the game's layout changed?)"
fi
pass "pomstalka-script drew the references"

# At a larger scale the references are scaled up as the game does it: each
# pixel repeated.
if ((scale > 1)); then
  for ref in "$out"/ref/*.png; do $convert "$ref" -sample "$((scale * 100))%" "$ref"; done
fi

# --- screen reading ---

# real/NAME.png: the whole screen; real/NAME-window.png: the game's window.
shoot() {
  import -window root "$out/real/$1.png"
  $convert "$out/real/$1.png" -crop "${win_w}x${win_h}+$ox+$oy" +repage "$out/real/$1-window.png"
}

# Pixels that differ between two pictures, over a region X Y W H (game
# pixels) of both.
differing() {
  local a=$1 b=$2 x=$(($3 * scale)) y=$(($4 * scale)) w=$(($5 * scale)) h=$(($6 * scale)) n
  n=$($convert \( "$a" -crop "${w}x${h}+$x+$y" +repage \) \( "$b" -crop "${w}x${h}+$x+$y" +repage \) \
      -metric AE -compare -format '%[distortion]' info:)
  printf '%.0f\n' "$n"  # ImageMagick writes large counts as 1.9e+06
}

# Waits until the window shows exactly ref/NAME.png (over a region, or all of
# it); the screen is kept as real/NAME.png.
await() {
  local name=$1 region=("${@:2}") n=-1 deadline=$((SECONDS + 15))
  [[ ${#region[@]} == 4 ]] || region=(0 0 800 600)
  while ((SECONDS < deadline)); do
    shoot "$name"
    n=$(differing "$out/real/$name-window.png" "$out/ref/$name.png" "${region[@]}")
    ((n == 0)) && break
    sleep 0.2
  done
  if ((n != 0)); then
    compare "$out/real/$name-window.png" "$out/ref/$name.png" "$out/diff/$name.png" 2>/dev/null || true
    fail "$name: the window differs from pomstalka-script's picture in $n pixels (region ${region[*]})"
  fi
  pass "$name: the window shows what pomstalka-script draws"
}

# The region changed between two screenshots (window pictures).
changed() {
  local what=$1 a=$2 b=$3 n
  n=$(differing "$out/real/$a-window.png" "$out/real/$b-window.png" "${@:4}")
  ((n > 0)) || fail "$what: region ${*:4} is the same in real/$a.png and real/$b.png"
  pass "$what ($n pixels changed)"
}

click() { xdotool mousemove "$(sx "$1" "$2")" "$(sy "$1" "$2")" click 1 mousemove $away_x $away_y; }

# Whether the game's process has ended, and its exit code.
exit_code=""
ended() {
  kill -0 "$game_pid" 2>/dev/null && return 1
  if [[ -z "$exit_code" ]]; then
    local rc=0
    wait "$game_pid" || rc=$?
    exit_code=$rc
  fi
  return 0
}

# --- the display and the game ---

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
start_xvfb "$out" "${screen_w}x${screen_h}" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
xdotool mousemove $away_x $away_y

SDL_AUDIODRIVER=dummy "$game" --scale "$scale" >"$out/game.log" 2>&1 &
game_pid=$!

# The intro: the credit line, on the first click the title, on the second
# (far enough from the first not to make a double click) the first slide;
# "Dál" moves the slides on.
await intro-title
click 400 300
await intro-name
changed "first click: the credit line turned into the title" intro-title intro-name "${title[@]}"
click 200 450
await slide1
changed "second click: the title screen went" intro-name slide1 "${slide[@]}"
prev=slide1
# Each click on "Dál" waits out the double click (Pump::kDoubleClickMs)
# first: a second press at the same point sooner is the second half of a
# double click, which the button does not take, as in the game it was made from.
dal_again() { sleep 0.6; click "${dal[@]}"; }
for n in 2 3 4; do
  dal_again
  await "slide$n"
  changed "Dál: slide $n" "$prev" "slide$n" "${slide[@]}"
  prev=slide$n
done

# "Pokračuj": the disclaimer box over the intro window, answered by a click
# on its OK button (see box.sh).
dal_again
await box "${narration[@]}"
await_ok_button "$out/real/box.png" 50 0.2 || fail "no message box with an OK button on the screen (real/box.png)"
pass "the disclaimer box is open, its OK button at $ok_x,$ok_y"
ended && fail "the game ended while the box was open (exit code $exit_code)"
xdotool mousemove "$ok_x" "$ok_y" click 1 mousemove $away_x $away_y

# The street in the game window, with 700 in the money box.
await street
xwininfo -root -tree | grep -qF "\"Pomstalka\": $window_class  ${win_w}x${win_h}+$ox+$oy" ||
  fail "the game window (Pomstalka, ${win_w}x${win_h}) is not mapped"
pass "the game window is shown"
scaled() { local r=("$@"); echo "$((r[2] * scale))x$((r[3] * scale))+$((r[0] * scale))+$((r[1] * scale))"; }
whites=$($convert "$out/real/street-window.png" -crop "$(scaled "${money[@]}")" +repage \
         -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:)
((whites > 0)) || fail "the money box is empty white (real/street.png)"
pass "the money box shows the money ($whites dark pixels)"

# Cursors where the pointer rests, read back from the X server.
cursor_at() {
  local x=$1 y=$2 want=$3 got=""
  xdotool mousemove "$(sx "$x" "$y")" "$(sy "$x" "$y")"
  for _ in $(seq 50); do
    got=$("$probe" cursor "$pictures")
    [[ "$got" == "$want" ]] && break
    sleep 0.1
  done
  [[ "$got" == "$want" ]] || fail "cursor at $x,$y: expected $want, got $got"
  pass "cursor at $x,$y is $want"
}
cursor_at "${bottle[@]}" cursor_take.png
cursor_at 60 200 cursor_walk.png
cursor_at 600 100 cursor_look.png

# Resting on the tramp: the talk cursor, and after a moment the tooltip.
cursor_at "${tramp[@]}" cursor_talk.png
await hover
yellow=$($convert "$out/real/hover-window.png" -crop "$(scaled "${tramp[0]}" $((tramp[1] + 15)) 240 40)" +repage \
         -fill white +opaque '#FFFFE1' -fill black -opaque '#FFFFE1' -format '%[fx:round((1-mean)*w*h)]' info:)
((yellow > 100)) || fail "no pale yellow tooltip below the pointer (real/hover.png)"
pass "a tooltip below the pointer ($yellow pale yellow pixels)"
xdotool mousemove $away_x $away_y
await street

# The bottle into the inventory, then dragged onto the tramp.
click "${bottle[@]}"
await bottle
changed "the bottle is in the inventory" street bottle "${item[@]}"
xdotool mousemove "$(sx $((item[0] + 25)) 0)" "$(sy 0 $((item[1] + 11)))" mousedown 1 sleep 0.05 \
  mousemove "$(sx 500 0)" "$(sy 0 300)" sleep 0.05 mousemove "$(sx "${tramp[@]}")" "$(sy "${tramp[@]}")" sleep 0.05 \
  mouseup 1 mousemove $away_x $away_y
await stabbed
changed "the stabbed tramp lies there" bottle stabbed "${stabbed[@]}"
cursor_at "${tramp[@]}" cursor_look.png
xdotool mousemove $away_x $away_y

# The close label ends the program with exit code 0.
click "${close[@]}"
for _ in $(seq 100); do
  ended && break
  sleep 0.1
done
ended || fail "the game still runs after a click on the close label"
[[ "$exit_code" == 0 ]] || fail "the game ended with exit code $exit_code"
game_pid=""
pass "the close label ended the game with exit code 0"

[[ -n "${E2E_KEEP:-}" ]] || rm -rf "$out"
echo "$passed passed, 0 failed"
