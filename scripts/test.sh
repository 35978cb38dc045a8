#!/usr/bin/env bash
# Builds the game and runs every test: unit tests, walkthrough scripts, the
# real-window test under Xvfb, the browser test of the web build, and the
# Debian package made, installed on this machine (as root), played and removed;
# the Windows build under Wine; then the unit tests and walkthroughs under AddressSanitizer, the threads
# under ThreadSanitizer and the parsers under libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
scripts/web.sh --build >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)")

# The Windows build, cross-compiled with MinGW-w64 and played under Wine
# (tests/windows/run.sh, against the build above). The libraries it is built
# on are built once per machine, in the cache folder.
POMSTALKA_WIN_DEPS=${XDG_CACHE_HOME:-$HOME/.cache}/pomstalka/windows-deps scripts/windows.sh --test build

# The unit tests, the walkthroughs and the tools fed bad input once more under
# AddressSanitizer and UndefinedBehaviorSanitizer. Tests that need other programs (label slow,
# window or package, and the real-window test) run in the build above only. Fontconfig
# keeps its cache for the whole process: not a leak of ours.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMSTALKA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target unit_tests pomstalka pomstalka-script pomstalka-solve pomstalka-fuzz \
  pomstalka-contact pomstalka-hintbench pomstalka-savebench pomstalka-tour
printf 'leak:libfontconfig.so\n' >build-asan/lsan.supp
(cd build-asan && LSAN_OPTIONS=suppressions=$PWD/lsan.supp ctest --output-on-failure -j"$(nproc)" -LE 'slow|window|package' -E '^e2e/')

# The threaded parts (the autosave writer, the picture check, the sounds'
# conversion, reading aloud) under ThreadSanitizer (build-tsan/).
tests/tsan.sh

# The parsers of what comes from outside (saved games, catalogues, settings,
# walkthrough lines) under libFuzzer, a short fixed run each (build-fuzz/,
# clang); tests/fuzz/run.sh --long SECONDS fuzzes for as long as one likes.
tests/fuzz/run.sh
