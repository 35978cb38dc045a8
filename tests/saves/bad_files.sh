#!/usr/bin/env bash
# Bad saved games: missing, empty, cut short, from a newer version (by its
# number, or by names this version does not know), edited by hand with
# impossible values, or not text at all. Loading
# one says so in a box ("Uloženou hru nelze nahrát: ..." and one line of
# why), leaves the file as it was and goes on with the game it had. Each
# case spoils a real save of a game under way and loads it, once through the
# script runner's load and once from a slot of the game menu.
# usage: bad_files.sh POMSTALKA-SCRIPT ICON.PNG
set -euo pipefail
# The Czech game, whatever the locale of whoever runs the tests.
export LC_ALL=C LANGUAGE=
runner=$(realpath "$1") binary=$(realpath "$2")
source "$(dirname "$0")/../tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
slot=$XDG_DATA_HOME/pomstalka/saves/3.sav
mkdir -p "$(dirname "$slot")"

# A game under way: the bottle taken, the tramp stabbed, on the map.
cat >"$work/play.script" <<'SCRIPT'
click začátek
click začátek
click přeskočit
ok
click láhev
drag lahev tulák
click Image1
SCRIPT
{ cat "$work/play.script"; echo "save $work/good.sav"; } >"$work/save.script"
"$runner" "$work/save.script" >/dev/null || { echo "cannot make a save to spoil"; exit 1; }
good=$work/good.sav
# The version after the one this game writes.
newer=$(($(sed -n '1s/^pomstalka-save //p' "$good") + 1))

# name | how the bad file is made from the good one ($good -> $bad) | the box's reason
cases=(
  "missing|rm -f \"\$bad\"|soubor chybí nebo se nedá přečíst"
  "empty|: >\"\$bad\"|soubor je prázdný"
  "cut in half|head -c \$((\$(stat -c %s \"\$good\") / 2)) \"\$good\" >\"\$bad\"|soubor je useknutý"
  "cut before its last line|head -n -1 \"\$good\" >\"\$bad\"|soubor je useknutý"
  "from a newer version|sed '1s/ [0-9]*\$/ $newer/' \"\$good\" >\"\$bad\"|je z novější verze hry (verze $newer)"
  "not text at all|cp \"\$binary\" \"\$bad\"|to není uložená hra"
  "no save but a text|echo 'milý deníčku, dnes jsem ubodal tuláka' >\"\$bad\"|to není uložená hra"
  "an unknown control|sed 's/^visible Form2 mapa /visible Form2 kuchyně /' \"\$good\" >\"\$bad\"|je z novější verze hry, tahle nezná kuchyně (řádek"
  "an unknown window|sed 's/^window game\$/window kuchyně/' \"\$good\" >\"\$bad\"|je z novější verze hry, tahle nezná kuchyně (řádek"
  "an unknown variable|sed 's/^var trampFed /var trampHungry /' \"\$good\" >\"\$bad\"|je z novější verze hry, tahle nezná trampHungry (řádek"
  "an unknown kind of line|sed 's/^box out-of-money 0\$/&\\nweather sunny/' \"\$good\" >\"\$bad\"|je z novější verze hry, tahle nezná weather (řádek"
  "an unknown ending|sed 's/^box out-of-money 0\$/&\\nending eaten-by-a-grue/' \"\$good\" >\"\$bad\"|je z novější verze hry, tahle nezná eaten-by-a-grue (řádek"
  "a negative count|sed 's/^var villainsDone 0\$/var villainsDone -1/' \"\$good\" >\"\$bad\"|nemožná hodnota villainsDone -1"
  "money with letters|sed 's/^var cash 700\$/var cash 7OO/' \"\$good\" >\"\$bad\"|nemožná hodnota peněz 7OO"
  "money with a leading zero|sed 's/^var cash 700\$/var cash 0700/' \"\$good\" >\"\$bad\"|nemožná hodnota peněz 0700"
  "two scenes visible|sed 's/^visible Form2 ulice 0\$/visible Form2 ulice 1/' \"\$good\" >\"\$bad\"|jsou vidět dvě scény najednou"
  "which window shows missing|sed '/^window /d' \"\$good\" >\"\$bad\"|chybí, které okno je vidět"
  "a line twice|sed 's/^\\(var cash .*\\)\$/\\1\\n\\1/' \"\$good\" >\"\$bad\"|řádek opakuje var cash"
  "a visibility of 2|sed 's/^visible Form2 tulák 0\$/visible Form2 tulák 2/' \"\$good\" >\"\$bad\"|nemožná hodnota 2"
  "a text never closed|sed 's/^caption Form2 text \"\\(.*\\)\"\$/caption Form2 text \"\\1/' \"\$good\" >\"\$bad\"|neukončený text"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name make reason <<<"$row"
  bad=$work/bad.sav
  rm -f "$bad"
  eval "$make"
  before=$( [[ -e "$bad" ]] && sha256sum <"$bad" || echo none)
  # Loaded by the runner, and from slot 3 of the menu.
  {
    cat "$work/play.script"
    echo "load $bad"
    echo "expect box \"Uloženou hru nelze nahrát: $reason\""
    echo "ok"
    echo "expect saved $good"
    if [[ -e "$bad" ]]; then
      echo "key F5"
      echo "click menu.load"
      echo "click menu.slot3"
      echo "expect box \"Uloženou hru nelze nahrát: $reason\""
      echo "ok"
      echo "expect menu load"
      echo "key Escape"
      echo "key Escape"
      echo "expect saved $good"
    fi
    echo "expect running"
  } >"$work/case.script"
  rm -f "$slot"
  [[ -e "$bad" ]] && cp "$bad" "$slot"
  if out=$("$runner" "$work/case.script" 2>&1) &&
     [[ "$before" == "$( [[ -e "$bad" ]] && sha256sum <"$bad" || echo none)" ]] &&
     { [[ ! -e "$bad" ]] || cmp -s "$bad" "$slot"; }; then
    pass "$name: refused, the game goes on, the file untouched"
  else
    fail "$name"
    sed 's/^/  /' <<<"$out"
  fi
done
finish
