#!/usr/bin/env bash
# Two copies of the game at once: the first holds a lock on its data folder
# for as long as it runs. A second one says in a box that the game is
# already running, and once the box is answered it ends with exit code 1
# without touching anything of the first: its autosave, a write of it in
# progress (a temporary file that the start's clean-up would take for a
# leftover), the settings (the second copy's options would be remembered).
# Once the first has ended, killed or not, the game starts again and cleans
# up. A lock whose name is a link or a folder stops every copy with a box; a
# lock that cannot be taken for want of a data folder lets the game play.
# Under a private Xvfb, with real key presses.
# usage: copies.sh POMSTALKA XWIN
set -euo pipefail
game=$(realpath "$1") xwin=$(realpath "$2")
source "$(dirname "$0")/../faults/lib.sh"
export LC_ALL=C LANGUAGE=  # Czech, whatever the locale of whoever runs the tests
start_x
data=$XDG_DATA_HOME/pomstalka
settings=$XDG_CONFIG_HOME/pomstalka/settings.ini
first=""
trap '[[ -n "$first" ]] && kill -KILL -- "-$first" 2>/dev/null; cleanup' EXIT

# What the second copy may not change, as it stands.
state() {
  (cd "$data" && sha256sum autosave .autosave.Wr1teS.tmp) 2>&1
  cat "$settings" 2>&1 || true
}

# The first copy, with an autosave of a game before and a write in progress.
mkdir -p "$data"
printf 'pomstalka-save 1\nan autosave of the first copy\n' >"$data/autosave"
run_game "$game" SDL_AUDIODRIVER=dummy
first=$game_pid
[[ -n "$(window form mine)" ]] || { echo "the first copy did not start: $(cat "$work/game.log")"; exit 1; }
printf 'half a save' >"$data/.autosave.Wr1teS.tmp"
was=$(state)

# name | the second copy's arguments | what it says
cases=(
  "a second copy|--new|Pomstalka už běží: dokud neskončí, druhou hru spustit nejde."
  "a second copy in English, with options it would remember|--lang en --scale 1 --window|Pomstalka is already running: until it ends, a second game cannot start."
)
for row in "${cases[@]}"; do
  IFS='|' read -r name args says <<<"$row"
  read -ra argv <<<"$args"
  run_game "$game" SDL_AUDIODRIVER=dummy -- "${argv[@]}"
  before=$failed
  box=$(window box mine)
  if [[ -z "$box" ]]; then
    bad "$name: no box"
  else
    [[ -z "$("$xwin" find Pomstalka form "$game_pid" 2>/dev/null)" ]] || bad "$name: a window of the game opened"
    sleep 0.3
    xdotool key Return
    wait_exit 5
    [[ "$rc" == 1 ]] || bad "$name: exit code $rc after Return on its box, not 1"
  fi
  grep -qxF "Pomstalka: $says" "$work/game.log" || bad "$name: does not say \"$says\""
  [[ "$(state)" == "$was" ]] || bad "$name: the autosave, the write in progress or the settings changed"
  kill -0 "$first" 2>/dev/null || bad "$name: the first copy ended"
  stop_game
  ((failed == before)) && pass "$name: says \"$says\" in a box and ends with exit code 1, the first one's files as they were"
done

# The first copy ended by SIGTERM, then by SIGKILL: the next start is not
# turned away, and it removes the leftover.
for signal in TERM KILL; do
  kill "-$signal" "$first"
  wait "$first" 2>/dev/null || true
  before=$failed
  run_game "$game" SDL_AUDIODRIVER=dummy
  [[ -n "$(window form mine)" ]] || bad "after SIG$signal: the game does not start again"
  [[ -z "$("$xwin" find Pomstalka box "$game_pid" 2>/dev/null)" ]] || bad "after SIG$signal: a box"
  [[ ! -e "$data/.autosave.Wr1teS.tmp" ]] || bad "after SIG$signal: the leftover of a write was not removed"
  first=$game_pid game_pid=""
  printf 'half a save' >"$data/.autosave.Wr1teS.tmp"
  ((failed == before)) && pass "the first copy ended by SIG$signal: the game starts again and cleans up"
done

# A lock whose name is not a regular file (a link, never followed, or a
# folder) could be locked by no copy, so that every copy would play: the
# game says so in a box and ends with exit code 1, touching nothing.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=""
says="Pomstalka nemůže zamknout své uložené hry, protože $data/lock není obyčejný soubor, ale třeba odkaz nebo složka. Odstraň ho a spusť hru znovu."
printf 'not a lock\n' >"$work/elsewhere"
# name | what is made at the lock's name
cases=(
  "a link to a file|ln -s $work/elsewhere $data/lock"
  "a link to nowhere|ln -s $work/nowhere $data/lock"
  "a folder|mkdir $data/lock"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name make <<<"$row"
  rm -rf "$data/lock"
  $make
  was=$(state)
  before=$failed
  run_game "$game" SDL_AUDIODRIVER=dummy
  box=$(window box mine)
  if [[ -z "$box" ]]; then
    bad "the lock is $name: no box"
  else
    [[ -z "$("$xwin" find Pomstalka form "$game_pid" 2>/dev/null)" ]] || bad "the lock is $name: a window of the game opened"
    sleep 0.3
    xdotool key Return
    wait_exit 5
    [[ "$rc" == 1 ]] || bad "the lock is $name: exit code $rc after Return on its box, not 1"
  fi
  grep -qxF "Pomstalka: $says" "$work/game.log" || bad "the lock is $name: does not say \"$says\""
  [[ "$(state)" == "$was" ]] || bad "the lock is $name: the autosave, the write in progress or the settings changed"
  [[ "$(cat "$work/elsewhere")" == "not a lock" && ! -e "$work/nowhere" ]] || bad "the lock is $name: a link was followed"
  stop_game
  ((failed == before)) && pass "the lock is $name: the game says it cannot lock its saved games, and ends with exit code 1"
done
rm -rf "$data/lock"

# A lock that cannot be taken for want of a data folder (a file has its
# name) does not keep the game from playing: it says so on the terminal.
before=$failed
mv "$data" "$work/data-aside"
printf 'not a folder\n' >"$data"
run_game "$game" SDL_AUDIODRIVER=dummy
[[ -n "$(window form mine)" ]] || bad "a lock that cannot be taken: the game does not start"
grep -q "^Pomstalka: cannot create $data: .*could overwrite the saved games" "$work/game.log" ||
  bad "a lock that cannot be taken: the terminal is not told"
stop_game
rm -f "$data"
mv "$work/data-aside" "$data"
((failed == before)) && pass "a lock that cannot be taken (no data folder): the game plays and says why"
finish
