#!/usr/bin/env bash
# The Windows build (scripts/windows.sh) under Wine, in a private Xvfb:
#  - pomstalka-script.exe plays every ending's walkthrough (tests/endings/)
#    to its end, each from an empty %APPDATA%\Pomstalka;
#  - the shots those walkthroughs take are compared with the Linux runner's
#    (the same drawing code; the pictures decoded and the text rasterised by
#    the libraries built for Windows);
#  - the real-window test (tests/e2e/window.sh, the steps of steps.script)
#    plays pomstalka.exe with real pointer events, every screenshot compared
#    with what pomstalka-script.exe draws for the same moment.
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

# --- every ending played by pomstalka-script.exe, its shots compared ---
start=$SECONDS
for script in "$root"/tests/endings/*.script; do
  name=$(basename "$script" .script)
  dir=$out/ending/$name
  mkdir -p "$dir/win/shots" "$dir/linux/shots"
  rm -rf "$appdata"
  if (cd "$dir/win" && wine "$pack/pomstalka-script.exe" "$script" >log 2>&1) &&
     grep -q ' passed, 0 failed' "$dir/win/log"; then
    ok "ending $name: $(tail -1 "$dir/win/log" | tr -d '\r')"
  else
    bad "ending $name under Wine:"; sed 's/^/  /' "$dir/win/log"
    continue
  fi
  (cd "$dir/linux" && XDG_DATA_HOME=$dir/linux/data XDG_CONFIG_HOME=$dir/linux/config "$linux/pomstalka-script" "$script" >log 2>&1)
  for shot in "$dir"/win/shots/*.png; do
    [[ -e "$shot" ]] || continue
    ref=$dir/linux/shots/$(basename "$shot")
    n=$(compare -metric AE "$shot" "$ref" "$dir/diff-$(basename "$shot")" 2>&1 >/dev/null || true)
    # Pixels apart by more than a JPEG decoder's rounding.
    far=$(compare -metric AE -fuzz 6% "$shot" "$ref" null: 2>&1 >/dev/null || true)
    if [[ "$(printf '%.0f' "$far")" == 0 ]]; then
      ok "ending $name, $(basename "$shot"): as on Linux ($(printf '%.0f' "$n") pixels differ by a decoder's rounding)"
    else
      bad "ending $name, $(basename "$shot"): $(printf '%.0f' "$far") pixels differ from Linux's (diff-$(basename "$shot"))"
    fi
  done
done
echo "The endings under Wine took $((SECONDS - start)) s"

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

echo "$passed passed, $failed failed"
((failed == 0))
