#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the parsers (build-fuzz, clang) and runs
# each over its seeds in tests/fuzz/corpus/NAME: the saved-game reader, the
# catalogue reader, the settings parser and the walkthrough scripts' line
# parser. A harness fails when libFuzzer reports a crash, a leak, a timeout or
# running out of memory; the input that did it is moved into the harness's
# corpus folder (crash-SHA1, leak-SHA1, ...), so that every later run tries
# it first. For each harness it prints the runs made and libFuzzer's last
# coverage figures (cov: edges covered, ft: features), then the tally.
#
# usage: tests/fuzz/run.sh [--long [SECONDS]] [--runs N] [--no-build] [HARNESS...]
#   default     a short, repeatable check: N runs each (20000), a fixed seed,
#               the inputs it finds thrown away
#   --long      SECONDS each (default 600), a random seed; the inputs found
#               grow a corpus kept in build-fuzz/corpus/NAME for the next run
#   HARNESS     save, catalogue, settings or script (default: all four)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz
source "$root/tests/tally.sh"

runs=20000 seconds=0 do_build=1 harnesses=()
while (($#)); do
  case $1 in
    --long)
      seconds=600
      if [[ ${2:-} =~ ^[0-9]+$ ]]; then seconds=$2 && shift; fi ;;
    --runs)
      [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "run.sh: --runs needs a number" >&2; exit 2; }
      runs=$2 && shift ;;
    --no-build) do_build=0 ;;
    save | catalogue | settings | script) harnesses+=("$1") ;;
    *) sed -n '2,/^[^#]/{/^# usage:/,/^[^#]/s/^# \{0,1\}//p}' "$0" >&2; exit 2 ;;
  esac
  shift
done
((${#harnesses[@]})) || harnesses=(save catalogue settings script)

# Each harness is built alone, so that one that does not build fails alone.
unbuilt=()
if ((do_build)); then
  mkdir -p "$build"
  if ! CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPOMSTALKA_FUZZERS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      >"$build/build.log" 2>&1; then
    tail -20 "$build/build.log"
    fail "configuring build-fuzz (the whole log: $build/build.log)"
    finish
    exit 1
  fi
  for name in "${harnesses[@]}"; do
    cmake --build "$build" -j2 --target "fuzz-$name" >"$build/build-$name.log" 2>&1 || unbuilt+=("$name")
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in "${harnesses[@]}"; do
  if [[ " ${unbuilt[*]} " == *" $name "* ]]; then
    grep -E 'error' "$build/build-$name.log" | head -5 | sed 's/^/  /'
    fail "fuzz-$name does not build (the whole log: $build/build-$name.log)"
    continue
  fi
  seeds=$root/tests/fuzz/corpus/$name
  log=$work/$name.log
  if ((seconds)); then
    found=$build/corpus/$name
    args=(-max_total_time="$seconds")
  else
    found=$work/found-$name
    args=(-runs="$runs" -seed=1)
  fi
  mkdir -p "$found" "$work/artifacts-$name"
  # New inputs go to the first folder; the seeds are only read.
  "$build/fuzz/fuzz-$name" "${args[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts-$name/" "$found" "$seeds" >"$log" 2>&1
  code=$?
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [[ -n $done_runs ]] || done_runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  figures=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1)
  echo "fuzz-$name: ${done_runs:-0} runs, ${figures:-no coverage reported}"
  # An input that broke the harness stays in its corpus.
  kept=()
  for artifact in "$work/artifacts-$name"/*; do
    [[ -e $artifact ]] || continue
    base=$(basename "$artifact")
    kind=${base%%-*}
    target=
    for seed in "$seeds"/*; do
      cmp -s "$artifact" "$seed" && target=$seed && break
    done
    if [[ -n $target ]]; then
      kept+=("${target#"$root"/} (already there)")
    else
      target=$seeds/$kind-$(sha1sum "$artifact" | cut -c1-12)
      mv "$artifact" "$target"
      kept+=("${target#"$root"/} (new)")
    fi
  done
  if ((code == 0 && ${#kept[@]} == 0)); then
    pass "fuzz-$name"
  else
    # What libFuzzer and the sanitizers said, without the stack's depths.
    { sed -n '/^broken:/,/^==/p' "$log" | grep -v '^==' | head -6
      grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -3; } | sed 's/^/  /'
    for k in "${kept[@]}"; do echo "  input kept as $k"; done
    fail "fuzz-$name (exit $code; the log: run it again with tests/fuzz/run.sh --no-build $name)"
  fi
done
finish
