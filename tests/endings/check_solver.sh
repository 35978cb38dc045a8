#!/usr/bin/env bash
# Runs pomstalka-solve without and with the intro's bonus, checks that the
# two runs together reach every ending it knows, and replays every
# walkthrough they print with pomstalka-script.
# usage: check_solver.sh POMSTALKA-SOLVE POMSTALKA-SCRIPT
set -euo pipefail
solve=$1 runner=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$solve" --out "$out/plain" >/dev/null
# With the bonus the money cannot run out (all there is for sale costs far
# less than 5000000 Kč), so that run looks for every other ending.
"$solve" --bonus --want "$("$solve" --list | grep -vx out-of-money | paste -sd,)" --out "$out/bonus" >/dev/null

passed=0 failed=0
for id in $("$solve" --list); do
  if compgen -G "$out/*/$id.script" >/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAILED: no walkthrough reaches $id"
    failed=$((failed + 1))
  fi
done
for script in "$out"/*/*.script; do
  if "$runner" "$script" >"$out/log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: ${script#"$out"/} does not replay:"
    sed 's/^/  /' "$out/log"
    sed 's/^/  | /' "$script"
  fi
done
echo "$passed passed, $failed failed"
((failed == 0))
