#!/usr/bin/env bash
# The game on a real desktop, under a private Xvfb of 1280x720 without a
# window manager, played with real input:
#  - its windows are titled "Pomstalka" and may appear in the task bar and in
#    Alt+Tab; its boxes are dialogs transient for and modal to the game's
#    window, not above every other program;
#  - every window shows the standard arrow, not the X server's cross;
#  - after a box closes, the cursor and the tooltip follow a pointer that did
#    not move;
#  - a window destroyed by another program ends the game as a close does;
#  - F11 switches fullscreen (the picture fitted, black bars beside it, the
#    clicks mapped) and back, remembered in settings.ini;
#  - the scale fits the usable area of the screen, the window is centred on
#    it, --scale is remembered, and a broken settings file means the defaults;
#  - a window minimised (as a window manager does it) stays minimised until it
#    is restored, and comes back drawn as it was;
#  - the box offering to continue, shown alone at the start, is in the task
#    bar, centred on the usable area.
# usage: desktop.sh POMSTALKA XWIN XPROBE
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2") probe=$(realpath "$3")
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/box.sh"
start_x 1280x720
pictures=$(dirname "$game")/assets/pictures
settings=$XDG_CONFIG_HOME/pomstalka/settings.ini

prop() { xprop -id "$1" "$2" 2>/dev/null || true; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                      /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'; }
cursor_at() { xdotool mousemove "$1" "$2"; sleep 0.3; "$probe" cursor "$pictures"; }
# The colour of a screen pixel, as #RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
# remembered LINE: settings.ini holds the line within 3 s (the game writes
# it once a burst of changes has settled).
remembered() {
  for _ in $(seq 30); do
    grep -qx "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
ended_with() {
  wait_exit "$2"
  [[ "$rc" == "$1" ]]
}
# step; ...checks that call bad...; passed "what held" (only if none failed)
step() { before=$failed; }
passed() { ((failed == before)) && pass "$1"; return 0; }
# minimise_and_restore ID NAME: the window minimised must stay unmapped for
# 300 ms (the game must not map it back), then, restored, show what it
# showed before.
minimise_and_restore() {
  local w=$1 name=$2 got n
  step
  import -window "$w" "$work/$name-before.png"
  got=$("$probe" iconify "$w" 300) || bad "$name minimised: $got"
  if "$probe" restore "$w"; then
    sleep 0.5
    import -window "$w" "$work/$name-after.png"
    n=$(compare -metric AE "$work/$name-before.png" "$work/$name-after.png" null: 2>&1 || true)
    [[ "$n" == 0 ]] || bad "$name restored: $n pixels differ from before it was minimised"
  else
    bad "$name did not come back when restored"
  fi
  passed "$name minimised stays minimised; restored, it is drawn as before"
}

# --- windows, boxes and cursors ---
run_game "$game" SDL_AUDIODRIVER=dummy LC_ALL=C
step
intro=$(window form mine)
if [[ -z "$intro" ]]; then
  bad "the intro window did not come"
else
  [[ "$(prop "$intro" _NET_WM_NAME)" == *'= "Pomstalka"' ]] || bad "intro title: $(prop "$intro" _NET_WM_NAME)"
  [[ "$(prop "$intro" WM_NAME)" == *'= "Pomstalka"' ]] || bad "intro title in the C locale: $(prop "$intro" WM_NAME)"
  [[ "$(prop "$intro" _NET_WM_STATE)" != *SKIP_TASKBAR* ]] || bad "the intro window is kept out of the task bar"
  [[ "$(prop "$intro" WM_TRANSIENT_FOR)" != *"window id"* ]] || bad "the intro window is transient for another"
  [[ "$(geometry "$intro")" == 800x600+240+60 ]] || bad "intro window at $(geometry "$intro"), not centred at scale 1"
  got=$(cursor_at 640 360)
  [[ "$got" == arrow ]] || bad "cursor over the intro: $got"
  passed "the intro window: titled Pomstalka, in the task bar, centred, the arrow over it"
  minimise_and_restore "$intro" "the intro window"
  step

  click_in "$intro" 400 300
  click_in "$intro" 200 450
  click_in "$intro" 730 208
  box=$(window box mine)
  if [[ -z "$box" ]]; then
    bad "no disclaimer box"
  else
    state=$(prop "$box" _NET_WM_STATE)
    [[ "$(prop "$box" _NET_WM_WINDOW_TYPE)" == *DIALOG* ]] || bad "the box is no dialog"
    [[ "$state" == *_NET_WM_STATE_MODAL* ]] || bad "the box is not modal: $state"
    [[ "$state" != *_NET_WM_STATE_ABOVE* ]] || bad "the box is above every program: $state"
    [[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]] || bad "the box over the intro is in the task bar: $state"
    printf -v intro_hex '0x%x' "$intro"
    [[ "$(prop "$box" WM_TRANSIENT_FOR)" == *"# $intro_hex" ]] ||
      bad "the box is not transient for the intro window ($intro_hex): $(prop "$box" WM_TRANSIENT_FOR)"
    await_ok_button "$work/box.png" 20 0.2 || bad "no OK button"
    got=$(cursor_at $((ok_x - 150)) "$ok_y")
    [[ "$got" == arrow ]] || bad "cursor over the box: $got"
    xdotool mousemove "$ok_x" "$ok_y" click 1
    passed "the disclaimer box: a modal dialog over the intro window, not above other programs, the arrow over it"
  fi
  gw=$(window form mine "$intro")
  [[ -n "$gw" ]] || bad "the game window did not come"
fi

# HELP, answered with a click on OK, the pointer left where OK was: the box
# lies over the tramp, so the talk cursor and his tooltip must come at once.
if [[ -n "${gw:-}" ]]; then
  step
  click_in "$gw" 596 516
  if await_ok_button "$work/help.png" 20 0.2; then
    xdotool mousemove "$ok_x" "$ok_y" click 1
    sleep 1
    got=$("$probe" cursor "$pictures")
    [[ "$got" == cursor_talk.png ]] || bad "after the box closed, the cursor at the tramp is $got"
    import -window root -crop "240x60+$ok_x+$((ok_y + 10))" +repage "$work/tip.png"
    yellow=$(convert "$work/tip.png" -fill white +opaque '#FFFFE1' -fill black -opaque '#FFFFE1' \
             -format '%[fx:round((1-mean)*w*h)]' info:)
    ((yellow > 100)) || bad "no tooltip after the box closed ($yellow pale pixels)"
    passed "after a box closes, the cursor and the tooltip follow the pointer that did not move"
  else
    bad "the help box did not open"
  fi

  # --- fullscreen, F11 and back ---
  step
  xdotool mousemove 640 360 key F11
  sleep 1
  [[ "$(geometry "$gw")" == 1280x720+0+0 ]] || bad "fullscreen: the window is at $(geometry "$gw")"
  # 800x600 fitted into 1280x720: 960x720 from x 160, black bars beside it.
  [[ "$(pixel 80 360)" == "#000000" && "$(pixel 1200 360)" == "#000000" ]] ||
    bad "fullscreen: no black bars ($(pixel 80 360), $(pixel 1200 360))"
  [[ "$(pixel 640 360)" != "#000000" ]] || bad "fullscreen: no picture in the middle"
  # The bottle on the street (116,436) at scale 1.2, then the first place of
  # the inventory must change.
  import -window root -crop 61x28+976+173 +repage "$work/inv-before.png"
  xdotool mousemove $((160 + 116 * 6 / 5)) $((436 * 6 / 5)) click 1
  sleep 0.5
  import -window root -crop 61x28+976+173 +repage "$work/inv-after.png"
  n=$(compare -metric AE "$work/inv-before.png" "$work/inv-after.png" null: 2>&1 || true)
  [[ "$n" =~ ^[0-9]+$ ]] && ((n > 50)) || bad "fullscreen: a click on the bottle did not take it ($n pixels changed)"
  remembered 'fullscreen = yes' || bad "fullscreen is not remembered"
  xdotool key F11
  sleep 1
  [[ "$(geometry "$gw")" == 800x600+240+60 ]] || bad "back from fullscreen: the window is at $(geometry "$gw")"
  remembered 'fullscreen = no' || bad "the window is not remembered"
  passed "F11: fullscreen with black bars and clicks mapped, and back, remembered"

  # The line F11 showed over the game ("Okno") goes after 2 s; then the
  # window shows the same before and after.
  sleep 1.5
  minimise_and_restore "$gw" "the game window"

  # --- a window destroyed by another program ---
  step
  xdotool windowclose "$gw"
  ended_with 0 5 || bad "the game window destroyed: exit code $rc"
  passed "the game window destroyed by another program ends the game with exit code 0"
fi
stop_game

# name | what is destroyed
cases=("the intro window|intro" "the game window while the help box is open|help")
for row in "${cases[@]}"; do
  IFS='|' read -r name which <<<"$row"
  run_game "$game" SDL_AUDIODRIVER=dummy
  if [[ "$which" == intro ]]; then
    w=$(window form mine)
  else
    w=$(skip_intro) || w=""
    [[ -n "$w" ]] && click_in "$w" 596 516 && [[ -n "$(window box mine)" ]] || w=""
  fi
  if [[ -z "$w" ]]; then
    bad "$name: the window did not come"
  else
    xdotool windowclose "$w"
    if ended_with 0 5; then pass "$name destroyed by another program: exit code 0"; else bad "$name destroyed: $rc"; fi
  fi
  stop_game
done

# --- the box offering to continue: alone at the start, in the task bar ---
step
run_game "$game" SDL_AUDIODRIVER=dummy
gw=$(skip_intro) || gw=""
if [[ -z "$gw" ]]; then
  bad "the continue box: no game to continue"
else
  click_in "$gw" 116 436  # the bottle taken: a game worth going on with
  sleep 0.5
  "$xwin" close "$gw"
  wait_exit 5
  stop_game
  # A task bar along the bottom: the box is centred on what it leaves.
  "$xwin" workarea 0 0 1280 680
  run_game "$game" SDL_AUDIODRIVER=dummy --
  box=$(window box mine)
  if [[ -z "$box" ]]; then
    bad "no box offers to continue"
  else
    state=$(prop "$box" _NET_WM_STATE)
    [[ "$state" != *SKIP_TASKBAR* ]] || bad "the continue box is kept out of the task bar: $state"
    [[ "$(prop "$box" WM_TRANSIENT_FOR)" != *"window id"* ]] || bad "the continue box is transient for another window"
    [[ -z "$("$xwin" find Pomstalka form "$game_pid" 2>/dev/null)" ]] || bad "a game window shows with the continue box"
    IFS='x+' read -r bw bh bx by <<<"$(geometry "$box")"
    ((bx == (1280 - bw) / 2 && by == (680 - bh) / 2)) ||
      bad "the continue box at $(geometry "$box"), not centred on the 1280x680 work area"
    xdotool key Return  # Pokračovat
    [[ -n "$(window form mine)" ]] || bad "no game window after the continue box was answered"
  fi
  "$xwin" workarea none
fi
stop_game
passed "the continue box, alone at the start: in the task bar, centred on the work area"

# --- scale: what fits, what is asked, what is remembered ---
start_and_measure() {
  run_game "$game" SDL_AUDIODRIVER=dummy -- --new "$@"
  local w
  w=$(window form mine)
  size=""
  [[ -n "$w" ]] && size=$(geometry "$w")
  stop_game
}
rm -f "$settings"
# A task bar leaves 640x452 of a small screen: the window must fit in it.
step
"$xwin" workarea 0 0 640 452
start_and_measure
[[ "$size" == 603x452+18+0 ]] || bad "on a 640x452 work area the window is $size, not centred on it"
"$xwin" workarea none
passed "a small work area: the window scaled down to fit ($size)"

step
start_and_measure --scale 0.5
[[ "$size" == 400x300+440+210 ]] || bad "--scale 0.5: the window is $size"
grep -qx 'scale = 0.5' "$settings" 2>/dev/null || bad "--scale 0.5 is not remembered"
start_and_measure
[[ "$size" == 400x300+440+210 ]] || bad "the remembered scale 0.5: the window is $size"
passed "--scale 0.5 is taken and remembered"

step
head -c 3000 /dev/urandom >"$settings"
start_and_measure
[[ "$size" == 800x600+240+60 ]] || bad "a broken settings file: the window is $size"
passed "a broken settings file means the defaults"

step
run_game "$game" -- --scale 7x
wait_exit 5
[[ "$rc" == 2 ]] || bad "--scale 7x: exit code $rc"
grep -q -- '--scale' "$work/game.log" || bad "--scale 7x: no word of what is wrong"
passed "a bad --scale is refused with exit code 2"
finish
