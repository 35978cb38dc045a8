# Shared by the fault tests: a private Xvfb, the game started from a copy of
# its folder, real input with xdotool, windows found and closed with xwin, and the
# tally (../tally.sh), a failed case told with `bad`, which also shows what the
# game said. Source it; call start_x first where a display is needed.

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../tally.sh"

work=$(mktemp -d)
xvfb_pid="" game_pid=""

cleanup() {
  stop_game
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A failed case, with what the game said.
bad() {
  fail "$@"
  [[ -f "$work/game.log" ]] && sed 's/^/  game: /' "$work/game.log"
  return 0
}

# start_x [WIDTHxHEIGHT]: the private display (1024x768 unless told).
start_x() {
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh --tests)"; exit 1; }
  done
  start_xvfb "$work" "${1:-1024x768}" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
}

# A copy of the game and its data folder, to break: copy_game DIR
copy_game() {
  mkdir -p "$1"
  cp "$game" "$1/"
  cp -r "$(dirname "$game")/assets" "$1/assets"
}

# run_game BINARY [VAR=VALUE...] [-- ARGUMENT...]: starts it in the
# background, in a process group of its own (SDL shows its own message boxes
# from a child process). Without arguments it starts a new game (--new), so
# that an autosave of the run before offers nothing.
run_game() {
  local bin=$1 vars=() args=(--new)
  shift
  while (($#)) && [[ "$1" != -- ]]; do vars+=("$1"); shift; done
  (($#)) && shift && args=("$@")
  setsid env "${vars[@]}" "$bin" "${args[@]}" >"$work/game.log" 2>&1 &
  game_pid=$!
}

# Sets rc to the game's exit code once it has ended (waiting up to $1
# seconds), or to "running". Not in a subshell: only this shell can wait.
wait_exit() {
  rc=running
  for _ in $(seq $((${1:-10} * 10 + 1))); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      rc=0
      wait "$game_pid" || rc=$?
      game_pid=""
      return
    fi
    sleep 0.1
  done
}

# Ends the game and what it started, also when it is stuck in a box.
stop_game() {
  if [[ -n "$game_pid" ]]; then
    kill -KILL -- "-$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  game_pid=""
}

# The id of a shown window of the game (every one is titled "Pomstalka"): a
# form (the intro or the game window) or a box, waiting for it up to 10 s;
# empty if none comes. With "mine", only a window of the game now running
# (a window of the game before may not be gone yet); with an id after it, a
# window other than that one.
window() {
  local kind=$1 id="" pid=() not=${3:-}
  [[ "${2:-}" == mine ]] && pid=("$game_pid")
  for _ in $(seq 100); do
    id=$("$xwin" find Pomstalka "$kind" "${pid[@]}" 2>/dev/null | grep -vx "${not:-none}" | head -1 || true)
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  echo "$id"
}

# Real pointer input in window coordinates.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }
drag_in() {
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  sleep 0.1
  xdotool mousemove --window "$1" $((($2 + $4) / 2)) $((($3 + $5) / 2))
  sleep 0.1
  xdotool mousemove --window "$1" "$4" "$5" mouseup 1
  sleep 0.2
}

# The intro's title screen (two clicks, apart enough not to make a double
# click), its name, then "Přeskočit intro"; the disclaimer box is answered by
# closing it. Prints the game window's id.
skip_intro() {
  local intro box
  intro=$(window form mine)
  [[ -n "$intro" ]] || return 1
  click_in "$intro" 400 300
  click_in "$intro" 200 450
  click_in "$intro" 730 208
  box=$(window box mine)
  [[ -n "$box" ]] || return 1
  "$xwin" close "$box" || return 1
  window form mine "$intro"
}
