#!/usr/bin/env bash
# The Czech game stays the Czech game whatever the locale: every walkthrough
# and ending, unchanged, passes under LC_ALL=C, and under an English locale
# when Czech is asked for (--lang cs).
# usage: czech_locales.sh POMSTALKA-SCRIPT TESTS_DIR
set -euo pipefail
runner=$(realpath "$1") tests=$(realpath "$2")
source "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$work/shots"
cd "$work"
# name | environment | runner options
cases=("the C locale|LC_ALL=C LANGUAGE=|" "an English locale, Czech asked for|LC_ALL= LANGUAGE= LANG=en_US.UTF-8|--lang cs")
for row in "${cases[@]}"; do
  IFS='|' read -r name vars opts <<<"$row"
  bad=0
  while read -r script; do
    rm -rf "$work/data"
    # shellcheck disable=SC2086 # the words are split on purpose
    if ! out=$(env $vars "$runner" $opts "$script" 2>&1); then
      echo "FAILED: $name: ${script#"$tests"/}: $(tail -n 2 <<<"$out" | head -n 1)"
      bad=1
    fi
  done < <(find "$tests/scripts" "$tests/endings" -name '*.script' | sort)
  if ((bad)); then failed=$((failed + 1)); else pass "every walkthrough passes in $name"; fi
done
finish
