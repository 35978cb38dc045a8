#!/usr/bin/env bash
# Benchmark of the game on this machine, in a real window under a private
# Xvfb, at scale 1 and at scale 2 (the window 1600x1200), printed as a table
# of medians over several runs:
#   start-up      process start to the intro window's first presented frame
#   hand-over     the click on the disclaimer's OK to the game window's first frame
#   idle CPU      CPU time per 10 s of wall time on the street, pointer at rest
#   peak RSS      VmHWM after the intro (on the street once the idle time is
#                 over, the start-up's picture check long done), and after the
#                 walk through every scene the exits reach, reading aloud off
#                 as the game starts; then apart with it on
#   first visit   a click on an exit to the first presented frame of a scene
#                 not shown before in the run (median and worst), along the walk
#   latency       a click to the next presented frame (median, 99th percentile),
#                 also with the narration read aloud
#   throughput    clicks per second through pomstalka-script (no display)
#   autosave      its part on the event loop per change, and its write on its
#                 own thread (pomstalka-savebench)
#   hint          the menu's hint from a few states, the first of a game and
#                 asked again (pomstalka-hintbench)
# Frames are timed by the game itself (POMSTALKA_TRACE, see src/app/desktop/program.cpp),
# clicks by xprobe (XTest, timed just before the press).
#
# usage: bench/run.sh [RUNS]     (default 5; BUILD=dir picks the build, default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD:-$root/build}")
runs=${1:-5}
clicks_per_run=${CLICKS:-60}   # latency samples per run
idle_seconds=${IDLE_SECONDS:-10}

"$root/scripts/deps.sh" --tests
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target pomstalka pomstalka-script pomstalka-tour pomstalka-savebench pomstalka-hintbench xprobe \
  game_data >/dev/null
game=$build/pomstalka runner=$build/pomstalka-script probe=$build/tests/xprobe
source "$root/tests/e2e/box.sh"

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
die() {
  echo "bench: $*" >&2
  [[ -s "$work/game.log" ]] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

source "$root/tests/xvfb.sh"
# Large enough for the windows at scale 2; each scale is asked for.
start_xvfb "$work" 2048x1536 || die "Xvfb did not start"
scale=1 ox=0 oy=0
at_scale() { scale=$1 ox=$(((2048 - 800 * $1) / 2)) oy=$(((1536 - 600 * $1) / 2)); }

# The walk through every scene, checked without a display first.
"$build/bench/pomstalka-tour" >"$work/tour.script" || die "no walk through the scenes (see pomstalka-tour)"
(cd "$work" && "$runner" tour.script >/dev/null) || die "pomstalka-script does not follow the walk"
scenes=$(grep '^expect scene' "$work/tour.script" | sort -u | wc -l)
# The walk's steps as "X Y SCENE": the click and the scene it leads to.
mapfile -t walk < <(sed -n '/^ok$/,$p' "$work/tour.script" |
                    awk '/^click / { x = $2; y = $3 } /^expect scene / { print x, y, $3 }')

# Wall-clock ms. The waits below fork nothing, so as not to take the CPU from
# the game while it is being timed.
now_ms() { local us=${EPOCHREALTIME/./}; echo "${us:0:-3}.${us: -3}"; }
exec {nap_fd}<> <(:)
nap() { read -r -t "$1" -u "$nap_fd" || true; }
# MS (with up to 3 decimals) in microseconds, as an integer.
micros() { local v=$1 f; [[ "$v" == *.* ]] || v=$v.; f=${v#*.}000; echo $((${v%.*} * 1000 + 10#${f:0:3})); }
# Waits for the first frame in the trace of FORM (or of any window) later than
# T ms; sets `frame` to its time.
frame_after() {
  local t form=${2:-} line k f m lines
  t=$(micros "$1")
  for _ in $(seq 1000); do
    mapfile -t lines <"$trace"
    for line in "${lines[@]}"; do
      read -r k f m <<<"$line"
      [[ "$k" == frame && ( -z "$form" || "$f" == "$form" ) ]] || continue
      m=${m/./}
      if ((10#$m > t)); then
        frame=${m:0:-3}.${m: -3}
        return 0
      fi
    done
    nap 0.02
  done
  die "no frame${form:+ of $form} after $1"
}
# Game pixels to screen pixels at the scale now measured.
point() { echo "$((ox + $1 * scale)) $((oy + $2 * scale))"; }
click() { xdotool mousemove $(point "$1" "$2") click 1; }
# CLICKS clicks alternately on the tags and on the tramp: each one's time
# from the press to the next frame (ms), space-separated.
click_latencies() {
  local i t out=""
  for i in $(seq "$clicks_per_run"); do
    if ((i % 2)); then xdotool mousemove $(point 600 100); else xdotool mousemove $(point 300 300); fi
    sleep 0.05
    t=$("$probe" click)
    frame_after "$t"
    out+=" $(awk -v a="$t" -v b="$frame" 'BEGIN { printf "%.2f", b - a }')"
  done
  echo "$out"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
peak_rss() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status"; }

# Every measure by scale: name[scale] holds the values of all runs.
declare -A startup handover idle rss rss_intro first_visit
declare -A latency
speaking="" rss_speaking=""
for run in $(seq "$runs"); do
  for sc in 1 2; do
  at_scale "$sc"
  trace=$work/trace-$run-$sc
  : >"$trace"
  xdotool mousemove 4 4
  # Timed in the child just before exec: the game's process starts there.
  (
    echo "$EPOCHREALTIME" >"$work/t0"
    POMSTALKA_TRACE=$trace SDL_AUDIODRIVER=dummy exec "$game" --new --scale "$scale" --window >"$work/game.log" 2>&1
  ) &
  game_pid=$!
  frame_after 0 Form1
  t1=$frame
  t0=$(awk '{ printf "%.3f", $1 * 1000 }' "$work/t0")
  startup[$sc]+=" $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')"

  # Title away (two clicks apart, not a double click), intro skipped, OK on
  # the disclaimer box.
  click 400 300
  click 200 450
  click 732 208
  await_ok_button "$work/box.png" 100 0.1 || die "no disclaimer box"
  xdotool mousemove "$ok_x" "$ok_y"
  sleep 0.1
  t2=$("$probe" click)
  frame_after "$t2" Form2
  t3=$frame
  handover[$sc]+=" $(awk -v a="$t2" -v b="$t3" 'BEGIN { printf "%.1f", b - a }')"

  # Idle on the street, the pointer resting on the tramp (its tooltip shown).
  xdotool mousemove $(point 300 300)
  sleep 1
  c0=$(cpu_ticks) w0=$(now_ms)
  sleep "$idle_seconds"
  c1=$(cpu_ticks) w1=$(now_ms)
  idle[$sc]+=" $(awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v w="$(awk -v a="$w0" -v b="$w1" 'BEGIN{print b - a}')" \
            'BEGIN { printf "%.2f", 100 * (c / hz) / (w / 1000) }')"
  rss_intro[$sc]+=" $(peak_rss)"

  # Latency: clicks alternately on the tags and on the tramp, each of which
  # changes the narration; the pointer is moved there a moment before.
  latency[$sc]+=" $(click_latencies)"
  # The walk through every scene and back to the street, then the peak
  # memory of the game as it starts, reading aloud off. Each click comes a
  # moment after the scene shows, as a player's would, and is timed from the
  # press to the next frame; those that bring a scene not shown before in
  # this run are the first visits.
  declare -A shown=([ulice]=1)
  for step in "${walk[@]}"; do
    read -r x y to <<<"$step"
    xdotool mousemove $(point "$x" "$y")
    nap 0.15
    t=$("$probe" click)
    frame_after "$t"
    if [[ -z "${shown[$to]:-}" ]]; then
      shown[$to]=1
      first_visit[$sc]+=" $(awk -v a="$t" -v b="$frame" 'BEGIN { printf "%.2f", b - a }')"
    fi
  done
  unset shown
  rss[$sc]+=" $(peak_rss)"
  # The latency with the narration read aloud (S): every click gives a new
  # narration to synthesise, on the speech thread. Its voice data add to the
  # memory, measured apart.
  if ((sc == 1)); then
    xdotool key s
    speaking+=" $(click_latencies)"
    xdotool key s
    rss_speaking+=" $(peak_rss)"
  fi

  click 784 16  # the close label
  rc=0
  wait "$game_pid" || rc=$?
  game_pid=""
  ((rc == 0)) || die "the game ended with exit code $rc"
  last() { echo "${1##* }"; }
  echo "run $run, scale $sc: start-up $(last "${startup[$sc]}") ms, hand-over $(last "${handover[$sc]}") ms," \
       "idle $(last "${idle[$sc]}") %, peak RSS after the intro $(last "${rss_intro[$sc]}") MiB," \
       "after the walk $(last "${rss[$sc]}") MiB" >&2
  done
done

# Throughput: the walk repeated through pomstalka-script, median of the runs.
loops=300
{
  sed -n '1,/^ok$/p' "$work/tour.script"
  body=$(sed -n '/^ok$/,$p' "$work/tour.script" | tail -n +2)
  for _ in $(seq $loops); do echo "$body"; done
} >"$work/long.script"
events=$(grep -c '^click' "$work/long.script")
throughput=()
for _ in $(seq "$runs"); do
  a=$(now_ms)
  (cd "$work" && "$runner" long.script >/dev/null) || die "pomstalka-script failed on the long walk"
  b=$(now_ms)
  throughput+=("$(awk -v n="$events" -v a="$a" -v b="$b" 'BEGIN { printf "%.0f", n / ((b - a) / 1000) }')")
done

# The autosave: its part on the event loop and its write on its own thread,
# into a folder on the same disk as the build.
mkdir -p "$build/bench-saves"
read -r _ loop_med loop_p99 < <("$build/bench/pomstalka-savebench" "$build/bench-saves" | grep '^event-loop')
read -r _ write_med write_p99 < <("$build/bench/pomstalka-savebench" "$build/bench-saves" | grep '^write')
rm -rf "$build/bench-saves"

# The hint: "hint STATE FIRST MEDIAN WORST" (ms) a state.
mapfile -t hints < <("$build/bench/pomstalka-hintbench" | grep '^hint ') || die "pomstalka-hintbench failed"

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
worst() { printf '%s\n' "$@" | sort -g | tail -n 1; }
p99() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { i = int(NR * 0.99 + 0.999); print v[(i > NR) ? NR : i] }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "ok" : "MISSED" }'; }
count() { echo $#; }

tp=$(median "${throughput[@]}")
echo
echo "Pomstalka benchmark: $runs runs, $(nproc) cores, Xvfb 2048x1536; medians"
echo
printf '| %-60s | %14s | %10s | %-6s |\n' "measure" "value" "target" ""
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..62})" "$(printf -- '-%.0s' {1..16})" "$(printf -- '-%.0s' {1..12})" "--------"
row() { printf '| %-60s | %14s | %10s | %-6s |\n' "$1" "$2" "$3" "$4"; }
for sc in 1 2; do
  # shellcheck disable=SC2086 # the lists are split on purpose
  s=$(median ${startup[$sc]}) h=$(median ${handover[$sc]}) i=$(median ${idle[$sc]}) m=$(median ${rss[$sc]})
  # shellcheck disable=SC2086
  mi=$(median ${rss_intro[$sc]}) fm=$(median ${first_visit[$sc]}) fw=$(worst ${first_visit[$sc]})
  # shellcheck disable=SC2086
  fn=$(count ${first_visit[$sc]})
  # shellcheck disable=SC2086
  lm=$(median ${latency[$sc]}) lp=$(p99 ${latency[$sc]}) n=$(count ${latency[$sc]})
  idle_target=1
  ((sc > 1)) && idle_target=0.5
  # The start-up and memory targets are the scale of an ordinary screen's; a
  # larger one has four times the pixels to fill and keep, measured but not
  # held to them.
  if ((sc == 1)); then
    row "scale $sc: start-up, process start to the intro's first frame" "$s ms" "< 150 ms" "$(verdict "$s" 150)"
  else
    row "scale $sc: start-up, process start to the intro's first frame" "$s ms" "" ""
  fi
  row "scale $sc: hand-over, disclaimer OK to the game's first frame" "$h ms" "" ""
  row "scale $sc: idle CPU on the street, pointer at rest" "$i % core" "< $idle_target %" "$(verdict "$i" $idle_target)"
  if ((sc == 1)); then
    row "scale $sc: peak RSS after the intro" "$mi MiB" "< 32 MiB" "$(verdict "$mi" 32)"
    row "scale $sc: peak RSS after visiting the $scenes scenes exits reach" "$m MiB" "< 48 MiB" "$(verdict "$m" 48)"
  else
    row "scale $sc: peak RSS after the intro" "$mi MiB" "" ""
    row "scale $sc: peak RSS after visiting the $scenes scenes exits reach" "$m MiB" "" ""
  fi
  row "scale $sc: first visit of a scene, click to frame: median ($fn)" "$fm ms" "< 16.7 ms" "$(verdict "$fm" 16.7)"
  row "scale $sc: first visit of a scene, click to frame: worst" "$fw ms" "< 16.7 ms" "$(verdict "$fw" 16.7)"
  row "scale $sc: input latency, click to frame: median ($n clicks)" "$lm ms" "< 16.7 ms" "$(verdict "$lm" 16.7)"
  row "scale $sc: input latency, click to frame: 99th percentile" "$lp ms" "< 16.7 ms" "$(verdict "$lp" 16.7)"
done
# shellcheck disable=SC2086
sm=$(median $speaking) sp=$(p99 $speaking) sn=$(count $speaking)
row "scale 1, read aloud: click to frame, median ($sn clicks)" "$sm ms" "< 16.7 ms" "$(verdict "$sm" 16.7)"
row "scale 1, read aloud: click to frame, 99th percentile" "$sp ms" "< 16.7 ms" "$(verdict "$sp" 16.7)"
# shellcheck disable=SC2086
row "scale 1, read aloud: peak RSS with the voice loaded" "$(median $rss_speaking) MiB" "" ""
row "pomstalka-script throughput ($events clicks a run)" "$tp clicks/s" "" ""
row "autosave on the event loop, per change: median" "$loop_med us" "< 1000 us" "$(verdict "$loop_med" 1000)"
row "autosave on the event loop, per change: 99th percentile" "$loop_p99 us" "< 1000 us" "$(verdict "$loop_p99" 1000)"
row "autosave write on its own thread (atomic, synced): median" "$write_med ms" "" ""
row "autosave write on its own thread: 99th percentile" "$write_p99 ms" "" ""
for line in "${hints[@]}"; do
  read -r _ state first med worst <<<"$line"
  row "hint from $state: median (first of a game $first ms)" "$med ms" "< 100 ms" "$(verdict "$med" 100)"
  row "hint from $state: worst" "$worst ms" "< 100 ms" "$(verdict "$worst" 100)"
done
