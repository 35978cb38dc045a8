#!/usr/bin/env bash
# The layers of src/ and what each may include, checked on every build (the
# target `layers`) and by the test `layers`:
#
#   tools        src/tools/          runner, solver, fuzzer, headless harness (the
#                                    runner draws its shots with the SDL front end
#                                    and keeps saves as the desktop program does)
#   app          src/app/            the programs: a host per port, thin mains,
#                                    the desktop's files, settings and options
#   world        src/world/          the game's content: scenes, items, intro
#   shell        src/shell/          the generic game shell: saves, session, menu
#   sdl, web     src/platform/sdl/, src/platform/web/   the front ends (every
#                folder under src/platform/ is one, named by the folder)
#   core         src/platform/       controls, input, painting, catalogues
#
# A layer includes only itself and what lies below it (core at the bottom;
# the front ends over core alone, beside shell and world), so nothing of the game
# reaches into the toolkit and no front end into another. The includes
# between files must not go round in a circle either (tsort finds one).
#
# usage: layers.sh [SRC]   (default: the src/ beside this script)
# Prints every include that breaks the rule and exits 1; silent when all hold.
set -euo pipefail
src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}
cd "$src"

layer() {
  case $1 in
    platform/*/*) # a front end, named by its folder (sdl, web, ...)
      local rest=${1#platform/}
      echo "${rest%%/*}" ;;
    platform/*) echo core ;;
    shell/*) echo shell ;;
    world/*) echo world ;;
    tools/*) echo tools ;;
    app/*) echo app ;;
    *) echo unknown ;;
  esac
}

# The front ends there are: the folders under platform/.
frontEnds() {
  local d
  for d in platform/*/; do [[ -d $d ]] && basename "$d"; done | tr '\n' ' '
}

# What each layer may include besides itself.
allowed() {
  case $1 in
    core) echo "" ;;
    shell) echo "core" ;;
    world) echo "shell core" ;;
    app) echo "world shell core $(frontEnds)" ;;
    tools) echo "app world shell sdl core" ;;
    unknown) echo "" ;;
    *) echo "core" ;;  # a front end
  esac
}

bad=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=$(layer "$file")
  if [[ $from == unknown ]]; then
    echo "layers: $file lies in no layer (see scripts/layers.sh)" >&2
    bad=1
    continue
  fi
  ok=" $from $(allowed "$from") "
  while IFS= read -r inc; do
    [[ -z $inc ]] && continue
    if [[ ! -e $inc ]]; then
      echo "layers: $file includes \"$inc\", which is no file under src/" >&2
      bad=1
      continue
    fi
    to=$(layer "$inc")
    if [[ $ok != *" $to "* ]]; then
      echo "layers: $file ($from) includes $inc ($to); $from may include only: ${ok# }" >&2
      bad=1
    fi
    [[ $inc != "$file" ]] && echo "$file $inc" >>"$edges"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | LC_ALL=C sort)

if ! tsort "$edges" >/dev/null 2>"$edges.loop"; then
  echo "layers: the includes go round in a circle:" >&2
  grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: /  /' >&2 || true
  bad=1
fi
rm -f "$edges.loop"
exit "$bad"
