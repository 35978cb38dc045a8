#!/usr/bin/env bash
# scripts/layers.sh passes the real tree and catches what it is for: an
# include from a lower layer into a higher one, a front end reaching into
# another or into the game, a file outside every layer, includes that go
# round in a circle inside one layer, and the shell spelling the name of a
# control of the world.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=$root/scripts/layers.sh
"$check" "$root/src"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# case | files as PATH=INCLUDE,... | what the check must say
cases=(
  "core into shell|platform/ui.h=shell/game.h shell/game.h=|platform/ui.h (core) includes shell/game.h (shell)"
  "shell into world|shell/game.cpp=world/world.h world/world.h=|shell/game.cpp (shell) includes world/world.h (world)"
  "front end into game|platform/web/main.cpp=shell/session.h shell/session.h=|platform/web/main.cpp (web) includes shell/session.h (shell)"
  "front end into front end|platform/sdl/a.cpp=platform/web/b.h platform/web/b.h=|platform/sdl/a.cpp (sdl) includes platform/web/b.h (web)"
  "no layer|intro/intro.cpp=|intro/intro.cpp lies in no layer"
  "circle|shell/a.h=shell/b.h shell/b.h=shell/a.h|go round in a circle"
  "missing file|world/a.cpp=world/gone.h|no file under src/"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name files expected <<<"$row"
  rm -rf "$work/src" && mkdir -p "$work/src"
  for f in $files; do
    path=${f%%=*} incs=${f#*=}
    mkdir -p "$work/src/$(dirname "$path")"
    : >"$work/src/$path"
    IFS=',' read -ra list <<<"$incs"
    for inc in "${list[@]}"; do [[ -n $inc ]] && echo "#include \"$inc\"" >>"$work/src/$path"; done
  done
  if out=$("$check" "$work/src" 2>&1); then
    echo "FAIL $name: the check passed"; fail=1
  elif [[ $out != *"$expected"* ]]; then
    echo "FAIL $name: expected \"$expected\", got: $out"; fail=1
  fi
done
# The shell spelling a control the world adds (a layout row, add("...")) is
# caught, at its line; the same words in a comment or in the player's texts
# (N_), and a quote in a char literal, are not.
rm -rf "$work/src" && mkdir -p "$work/src/world" "$work/src/shell"
cat >"$work/src/world/street.cpp" <<'EOF'
constexpr Row kStreet[] = {
    {"tulák", Kind::Image, 0, 0, 10, 10, true, N_("Tulák"), Cursor::Talk, ""},
};
void setUpStreet(Game& g) { g.window.add("Timer1", Kind::Timer); }
EOF
cat >"$work/src/shell/game.cpp" <<'EOF'
// A comment may say "tulák".
const char* said = N_("Timer1");
bool quote(char c) { return c == '"' || c == '\''; }
bool over(const Game& g) { return !g.window["tulák"].visible(); }
EOF
if out=$("$check" "$work/src" 2>&1); then
  echo "FAIL the shell spelling a control of the world: the check passed"; fail=1
elif [[ $out != *'shell/game.cpp:4 spells the world'"'"'s control name "tulák"'* || $(wc -l <<<"$out") != 1 ]]; then
  echo "FAIL the shell spelling a control of the world: got: $out"; fail=1
fi
sed -i '4d' "$work/src/shell/game.cpp"
"$check" "$work/src" || { echo "FAIL: the shell's other strings were taken for names of the world"; fail=1; }
# What may be included passes: the app over everything but the tools.
rm -rf "$work/src" && mkdir -p "$work/src/app" "$work/src/world" "$work/src/platform/sdl"
printf '#include "world/w.h"\n#include "platform/sdl/s.h"\n' >"$work/src/app/main.cpp"
: >"$work/src/world/w.h"; : >"$work/src/platform/sdl/s.h"
"$check" "$work/src" || { echo "FAIL: an allowed include was refused"; fail=1; }
exit "$fail"
