#!/usr/bin/env bash
# A double click is a click and then a double click, never two clicks. Each
# case plays a walkthrough up to one of its lines, double-clicks instead, and
# checks that only the first press acted: the second one lands on whatever
# the first click brought up, and nothing there but the broken bottle takes a
# double click.
# usage: double_click.sh POMSTALKA-SCRIPT TESTS_DIR
set -euo pipefail
# The Czech game, whatever the locale of whoever runs the tests.
export LC_ALL=C LANGUAGE=
runner=$1 tests=$2
source "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | walkthrough | played up to this line | then instead | what must then hold
cases=(
  "leaving the villa hall does not run the gate's verdict|endings/arrest-camera.script|click leave|dblclick leave|expect scene vchod; expect running"
  "the shop door does not buy the pliers lying behind it|endings/arrest-shop.script|click dovnitř|dblclick 80 190|expect scene obchodIN; expect money \"700\"; expect hidden kleštěI"
  "the beach shows the credits|endings/beach.script|click pláž|dblclick pláž|expect scene konec; expect running"
  "the mushroom cloud shows the credits|endings/nuclear-war.script|click výbuch|dblclick výbuch|expect scene konec; expect running"
  "leaving the pub after the waiter's death shows the police|endings/arrest-pub.script|click Image5|dblclick Image5|expect scene policie; expect running"
  "the credit line turns into the title and stays|endings/arrest-pub.script|click začátek|dblclick začátek|expect window intro; expect caption popis \"Pomstalka\"; expect visible začátek"
  "a slide moves on by one|scripts/shell/intro.script|click dál|dblclick dál|expect visible Picture2; expect hidden Picture1 Picture3"
  "the stabbed tramp's 20 Kč come with their words|scripts/town/street.script|click tulákubodán|dblclick tulákubodán|expect narration-starts \"Před sebou vidíš tuláka\"; expect var cash \"348\""
  "the broken bottle still takes its double click|scripts/town/street.script|click Image1|dblclick lahev|expect narration \"Obyčejná láhev od piva, akorát rozbitá. Dala by se využít jako zbraň\"; expect scene ulice"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name walkthrough line action checks <<<"$row"
  script=$work/case.script
  # The walkthrough up to the chosen line, without its screenshots.
  awk -v line="$line" '$0 == line { exit } !/^shot /' "$tests/$walkthrough" >"$script"
  grep -qxF "$line" "$tests/$walkthrough" || { fail "$name: no line '$line' in $walkthrough"; continue; }
  echo "$action" >>"$script"
  tr ';' '\n' <<<"$checks" | sed 's/^ *//' >>"$script"
  if out=$("$runner" "$script" 2>&1); then
    pass "$name"
  else
    fail "$name"
    sed 's/^/  /' <<<"$out"
  fi
done
finish
