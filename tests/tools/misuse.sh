#!/usr/bin/env bash
# The tools run on scripts and arguments from others: each case runs a tool
# on bad input and expects its exit code (2 for a bad argument or script
# file, 1 for a script or a write that fails), its message, and no file
# written where none may be. A few good cases beside them show that the
# checks do not refuse what is fine.
# The benchmark's programs and the contact sheet are held to the same: an
# output that cannot be written is a failure.
# usage: misuse.sh POMSTALKA-SCRIPT POMSTALKA-SOLVE POMSTALKA-FUZZ POMSTALKA
#                  POMSTALKA-CONTACT POMSTALKA-HINTBENCH POMSTALKA-SAVEBENCH POMSTALKA-TOUR
set -uo pipefail
script=$1 solve=$2 fuzz=$3 game=$4 contact=$5 hintbench=$6 savebench=$7 tour=$8
source "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The scripts and files the cases use.
printf 'click 99999999999 1\n' >huge-number.script
printf 'tick 2000000000\n' >endless-ticks.script
printf 'tick -5\n' >negative-ticks.script
mkdir folder.script
mkfifo pipe.script
printf 'shot /dev/full\n' >shot-device.script
printf 'shot link.png\n' >shot-link.script
ln -s victim.png link.png
printf 'keep\n' >kept.png
ln -s kept.png link-to-file.png
printf 'shot link-to-file.png\n' >shot-link-to-file.script
mkfifo pipe.png
printf 'shot pipe.png\n' >shot-pipe.script
printf 'shot full.png\n' >shot-full.script
printf 'shot good.png\nshot kept-too.png outlines\n' >shot-good.script
printf 'old\n' >kept-too.png
printf 'not a folder\n' >file

# check CODE PATTERN COMMAND...: the command (at most 60 s) exits with CODE
# and prints something that matches PATTERN.
check() {
  local want=$1 pattern=$2 out code
  shift 2
  out=$(timeout 60 "$@" 2>&1)
  code=$?
  if [[ $code == "$want" && $out =~ $pattern ]]; then
    passed=$((passed + 1))
  else
    fail "$* exited with $code (not $want) or did not say /$pattern/:"
    printf '%s\n' "$out" | head -5 | sed 's/^/  /'
  fi
}

# The same with no room for files (a file size limit of 0): a write fails
# as on a full disk, never killing the tool with SIGXFSZ.
small_disk() { check "$1" "$2" bash -c 'ulimit -f 0; exec "$@"' small-disk "${@:3}"; }

absent() { [[ ! -e $1 && ! -L $1 ]] || fail "$1 was written"; }
holds() { [[ $(cat "$1") == "$2" ]] || fail "$1 was changed"; }

# pomstalka-script: numbers, the tick count, the script file.
check 1 'line 1: malformed line: a coordinate must be a whole number from -100000 to 100000, not "99999999999"' \
  "$script" huge-number.script
check 1 'line 1: malformed line: the count of ticks must be a whole number from 1 to 100000' \
  "$script" endless-ticks.script
check 1 'line 1: malformed line: the count of ticks' "$script" negative-ticks.script
check 2 'cannot read folder.script' "$script" folder.script
check 2 'cannot read pipe.script' "$script" pipe.script
# Shots go to regular files only, never through a link, and completely.
check 1 'line 1: cannot write /dev/full: not a regular file' "$script" shot-device.script
check 1 'line 1: cannot write link.png: a symbolic link' "$script" shot-link.script
absent victim.png
check 1 'line 1: cannot write link-to-file.png: a symbolic link' "$script" shot-link-to-file.script
holds kept.png keep
check 1 'line 1: cannot write pipe.png' "$script" shot-pipe.script
small_disk 1 'line 1: cannot write full.png completely' "$script" shot-full.script
absent full.png
check 0 '0 passed, 0 failed' "$script" shot-good.script
[[ $(head -c 4 good.png | tail -c 3) == PNG && $(head -c 4 kept-too.png | tail -c 3) == PNG ]] ||
  fail "a good shot did not write a PNG"

# pomstalka-solve: arguments checked before the search, writes checked.
for width in 0 -1 abc 3; do
  check 2 "--width takes 1 or 2, not \"$width\"" "$solve" --width "$width"
done
check 2 'no ending "nosuch"' "$solve" --want beach,nosuch
check 2 'unknown argument "--frob"' "$solve" --frob
check 2 'cannot write to file/out' "$solve" --out file/out
check 2 'cannot write to /proc' "$solve" --out /proc
small_disk 1 'cannot write .*/out-of-money.script completely' "$solve" --want out-of-money --out small
absent small/out-of-money.script
[[ -z "$(ls -A small)" ]] || fail "a write cut short left $(ls -A small)"
# Walkthroughs go to regular files only, never through a link (a temporary
# file in DIR, renamed): what is at DIR/death-alley.script | the message.
printf 'keep\n' >victim.script
outs=(
  "ln -s ../victim.script out1/death-alley.script|a symbolic link"
  "ln -s ../nowhere.script out2/death-alley.script|a symbolic link"
  "mkfifo out3/death-alley.script|not a regular file"
  "mkdir out4/death-alley.script|not a regular file"
)
n=0
for row in "${outs[@]}"; do
  IFS='|' read -r make message <<<"$row"
  mkdir "out$((++n))" && $make
  check 1 "cannot write out$n/death-alley.script: $message" "$solve" --width 1 --want death-alley --out "out$n"
done
holds victim.script keep
[[ -L out1/death-alley.script ]] || fail "the link out1/death-alley.script was replaced"
absent nowhere.script
[[ -z "$(find out? -name '.*')" ]] || fail "a refused walkthrough left a temporary file"
mkdir good && printf 'old\n' >good/out-of-money.script
check 0 'reached 1 of 11 endings' "$solve" --width 1 --want out-of-money --out good
[[ $(head -n 1 good/out-of-money.script) == "# Ending out-of-money"* ]] ||
  fail "the solver did not replace good/out-of-money.script with the walkthrough"

# pomstalka-fuzz: strict numbers, usage errors exit 2.
check 2 '--events takes a whole number from 1 to 10\^12, not "1e6"' "$fuzz" --events 1e6
check 2 '--events takes' "$fuzz" --events 0
check 2 '--seeds takes a whole number from 1 to 1000000, not "-3"' "$fuzz" --seeds -3
check 2 '--seed takes' "$fuzz" --seed -1
check 2 '--seed needs a value' "$fuzz" --seed
check 2 'cannot read the walkthroughs' "$fuzz" --walkthroughs "$work/nowhere"
# A walkthrough line the fuzzer cannot follow is named, never skipped.
mkdir misspelt
printf 'click ulice\nexpect scene ulice\nclik mapa\n' >misspelt/ending.script
check 2 'misspelt/ending.script:3: unknown command "clik"' "$fuzz" --walkthroughs misspelt
check 2 'unknown argument "--frob"' "$fuzz" --frob
check 0 '2 passed, 0 failed' "$fuzz" --events 300 --seeds 2

# Output that cannot be written (standard output on a full disk) is a
# failure, never a success.
printf 'expect window intro\n' >one-check.script
full() { check 1 'cannot write the output' bash -c 'exec "$@" >/dev/full' full "$@"; }
full "$game" --help
full "$game" --version
full "$solve" --list
full "$script" one-check.script
full "$fuzz" --events 10
full "$solve" --width 1 --want out-of-money
full "$contact" sheet
full "$hintbench"
full "$tour"

# Files the benchmark and the contact sheet write, on a disk with no room
# or where there is no folder.
small_disk 1 'pomstalka-contact: cannot write .*/00-Picture1.png completely' "$contact" small-sheet
absent small-sheet/00-Picture1.png
check 2 'pomstalka-contact: cannot make file/sheet' "$contact" file/sheet
small_disk 1 'pomstalka-savebench: cannot write' "$savebench" small-bench
check 1 'pomstalka-savebench: cannot create file/bench' "$savebench" file/bench

finish
