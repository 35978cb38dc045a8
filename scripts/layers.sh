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
# And the shell names no content: no string literal in src/shell/ (but the
# player's texts, marked N_()) is the name of a control of the world, as the
# world's sources add them (layout rows, add("..."), the scenes' table, the
# items' rows, the intro's and the window's helpers). What the shell needs of
# the world comes through shell::Content.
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

# The names of the world's controls, one a line.
worldNames() {
  [[ -d world ]] || return 0
  { grep -rhoE --include='*.cpp' --include='*.h' \
    -e '\badd\("[^"]+"' \
    -e '\{"[^"]+", Kind::' \
    -e '\{"[^"]+", N_\("[^"]*"\), [0-9]' \
    -e '\{"[^"]+", "[^"]*\.(jpg|bmp|gif|png)"' \
    -e '\b[a-zA-Z]+\(f, "[^"]+",' world || true; } |
    sed -E 's/^[^"]*"([^"]+)".*/\1/' | LC_ALL=C sort -u
}
names=$(mktemp)
trap 'rm -f "$edges" "$names"' EXIT
worldNames >"$names"
if [[ -s $names && -d shell ]]; then
  while IFS= read -r hit; do
    echo "layers: $hit; the shell takes what it needs of the world from shell::Content" >&2
    bad=1
  done < <(find shell -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | LC_ALL=C sort |
    (cd shell && xargs -r env LC_ALL=C awk -v names="$names" '
      BEGIN { while ((getline n < names) > 0) known[n] = 1 }
      # The line without its comment, its char literals and the player'"'"'s texts.
      function code(s,   i, c, out, quoted) {
        out = ""; quoted = 0
        for (i = 1; i <= length(s); i++) {
          c = substr(s, i, 1)
          if (quoted) {
            if (c == "\\") { out = out c substr(s, i + 1, 1); i++; continue }
            if (c == "\"") quoted = 0
          } else {
            if (c == "/" && substr(s, i + 1, 1) == "/") break
            if (c == "'"'"'") { i += substr(s, i + 1, 1) == "\\" ? 3 : 2; continue }
            if (c == "\"") quoted = 1
          }
          out = out c
        }
        gsub(/N_\("([^"\\]|\\.)*"/, "", out)
        return out
      }
      /^[[:space:]]*#[[:space:]]*include/ { next }
      {
        line = code($0)
        while (match(line, /"([^"\\]|\\.)*"/)) {
          literal = substr(line, RSTART + 1, RLENGTH - 2)
          if (literal in known) printf "shell/%s:%d spells the world'"'"'s control name \"%s\"\n", FILENAME, FNR, literal
          line = substr(line, RSTART + RLENGTH)
        }
      }'))
fi

if ! tsort "$edges" >/dev/null 2>"$edges.loop"; then
  echo "layers: the includes go round in a circle:" >&2
  grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: /  /' >&2 || true
  bad=1
fi
rm -f "$edges.loop"
exit "$bad"
