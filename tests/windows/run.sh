#!/usr/bin/env bash
# The Windows build (scripts/windows.sh) under Wine, in a private Xvfb:
#  - pomstalka-script.exe plays every ending's walkthrough (tests/endings/)
#    to its end, each from an empty %APPDATA%\Pomstalka;
#  - the shots of the real-window test's steps (tests/e2e/steps.script)
#    drawn by pomstalka-script.exe are compared with the Linux runner's (the
#    same drawing code; the pictures decoded and the text rasterised by the
#    libraries built for Windows);
#  - the real-window test (tests/e2e/window.sh) plays pomstalka.exe with
#    real pointer events, every screenshot compared with what
#    pomstalka-script.exe draws for the same moment (some 25 s);
#  - a folder at the lock's name: pomstalka.exe says in its box that it
#    cannot lock its saved games and ends with exit code 1.
# Wine's prefix is made anew for each run in BUILD_WIN/wine.
#
# usage: tests/windows/run.sh BUILD_WIN [LINUX_BUILD]
#   BUILD_WIN    build-win/ of scripts/windows.sh (its pomstalka/ folder is
#                what the zip holds)
#   LINUX_BUILD  a Linux build with pomstalka-script and tests/xprobe
#                (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
win=$(realpath "$1")
linux=$(realpath "${2:-$root/build}")
pack=$win/pomstalka
out=$win/test
for tool in wine Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "tests/windows: $tool is missing (scripts/windows.sh --test installs it)"; exit 1; }
done
[[ -x "$linux/pomstalka-script" && -x "$linux/tests/xprobe" ]] ||
  { echo "tests/windows: no Linux build with pomstalka-script and tests/xprobe in $linux"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
passed=0 failed=0
ok() { passed=$((passed + 1)); echo "ok: $*"; }
bad() { failed=$((failed + 1)); echo "FAILED: $*"; }

export WINEPREFIX=$win/wine WINEDEBUG=-all WINEARCH=win64
# No Mono, no Gecko: nothing to install, nothing asked.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The game in Czech, whatever this machine's locale.
export LC_ALL=C LANGUAGE= LANG=C
# The game's folder in %APPDATA% (Wine sets APPDATA itself).
appdata=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Pomstalka

source "$root/tests/xvfb.sh"
xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb "$out" 1024x768 || { echo "Xvfb did not start"; exit 1; }

start=$SECONDS
rm -rf "$WINEPREFIX"
wine wineboot --init >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log"; exit 1; }
wineserver -w
echo "Wine's prefix made in $((SECONDS - start)) s"
wineserver -p 60  # kept up between the programs

# --- every ending played by pomstalka-script.exe ---
start=$SECONDS
for script in "$root"/tests/endings/*.script; do
  name=$(basename "$script" .script)
  dir=$out/ending/$name
  mkdir -p "$dir"
  rm -rf "$appdata"
  if (cd "$dir" && wine "$pack/pomstalka-script.exe" "$script" >log 2>&1) && grep -q ' passed, 0 failed' "$dir/log"; then
    ok "ending $name: $(tail -1 "$dir/log" | tr -d '\r')"
  else
    bad "ending $name under Wine:"; sed 's/^/  /' "$dir/log"
  fi
done
echo "The endings under Wine took $((SECONDS - start)) s"

# --- the pictures drawn on Windows and on Linux ---
# The real-window test's steps played by both runners. The same drawing
# code, but the JPEG pictures are decoded by stb_image on Windows and by
# libjpeg-turbo on Linux (a few levels apart here and there), and Linux's
# SDL_ttf places the glyphs with HarfBuzz's kerning, Windows' without (the
# glyphs themselves are the same, FreeType's): so the pictures above the
# narration must agree within a decoder's rounding, and what differs in the
# narration's lines is counted and said.
for os in win linux; do mkdir -p "$out/steps/$os/ref"; cp "$root/tests/e2e/steps.script" "$out/steps/$os/"; done
rm -rf "$appdata"
(cd "$out/steps/win" && wine "$pack/pomstalka-script.exe" steps.script >log 2>&1) || bad "steps.script under Wine: $(tail -3 "$out/steps/win/log")"
(cd "$out/steps/linux" && XDG_DATA_HOME=$out/steps/linux/data XDG_CONFIG_HOME=$out/steps/linux/config \
   "$linux/pomstalka-script" steps.script >log 2>&1) || bad "steps.script on Linux: $(tail -3 "$out/steps/linux/log")"
# Pixels of a region (W H X Y) apart by more than 8 %.
apart() {
  local n
  n=$(convert \( "$1" -crop "$3x$4+$5+$6" +repage \) \( "$2" -crop "$3x$4+$5+$6" +repage \) \
      -fuzz 8% -metric AE -compare -format '%[distortion]' info:)
  printf '%.0f' "$n"
}
for shot in "$out"/steps/linux/ref/*.png; do
  name=$(basename "$shot")
  win_shot=$out/steps/win/ref/$name
  [[ -f "$win_shot" ]] || { bad "$name: not drawn under Wine"; continue; }
  above=$(apart "$win_shot" "$shot" 800 488 0 0)
  text=$(apart "$win_shot" "$shot" 800 112 0 488)
  if ((above == 0)); then
    ok "$name drawn as on Linux (the narration's lines: $text pixels apart, kerning)"
  else
    bad "$name: $above pixels above the narration differ from Linux's drawing by more than 8 %"
  fi
done

# --- the real window: pomstalka.exe played with real pointer events ---
# (window.sh's own display: Wine's server starts anew on it.)
wineserver -k 2>/dev/null || true
start=$SECONDS
# The game and the runner as window.sh starts them: through Wine, from an
# empty %APPDATA%\Pomstalka.
rm -rf "$appdata"
for exe in pomstalka pomstalka-script; do
  printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$pack/$exe.exe" >"$pack/$exe.sh"
  chmod +x "$pack/$exe.sh"
done
if E2E_WINDOW_CLASS='("pomstalka.exe" "pomstalka.exe")' E2E_KEEP=1 \
   "$root/tests/e2e/window.sh" "$pack/pomstalka.sh" "$pack/pomstalka-script.sh" "$linux/tests/xprobe" \
   "$out/window" 1 >"$out/window.log" 2>&1; then
  ok "the real window: $(tail -1 "$out/window.log")"
else
  bad "the real window:"; sed 's/^/  /' "$out/window.log"
fi
rm -f "$pack/pomstalka.sh" "$pack/pomstalka-script.sh"
echo "The real window under Wine took $((SECONDS - start)) s"

# --- the lock's name taken by a folder: no copy could lock it ---
# pomstalka.exe says in its box that it cannot lock its saved games and,
# the box answered with Return, ends with exit code 1, touching nothing.
# (On the first display again: Wine's server starts anew on it.)
wineserver -k 2>/dev/null || true
rm -rf "$appdata"
mkdir -p "$appdata/lock"
wine "$pack/pomstalka.exe" --new >"$out/lock.log" 2>&1 &
lock_pid=$!
box=""
for _ in $(seq 150); do
  box=$(xdotool search --name '^Pomstalka$' 2>/dev/null | head -1 || true)
  [[ -n "$box" ]] && break
  sleep 0.2
done
rc=running
if [[ -n "$box" ]]; then
  sleep 0.5
  xdotool windowfocus --sync "$box" key Return || true
  for _ in $(seq 50); do
    kill -0 "$lock_pid" 2>/dev/null || { rc=0; wait "$lock_pid" || rc=$?; break; }
    sleep 0.2
  done
fi
says="cannot lock its saved games"
if [[ "$rc" == 1 ]] && tr -d '\r' <"$out/lock.log" | grep -q 'nemůže zamknout své uložené hry' &&
   [[ "$(ls -A "$appdata")" == lock && -d "$appdata/lock" ]]; then
  ok "the lock's name a folder: pomstalka.exe says it $says and ends with exit code 1"
else
  bad "the lock's name a folder: box ${box:-none}, exit code $rc, in $appdata: $(ls -A "$appdata" | tr '\n' ' ')"
  sed 's/^/  /' "$out/lock.log" | head -5
fi
kill "$lock_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true

echo "$passed passed, $failed failed"
((failed == 0))
