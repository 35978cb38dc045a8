#!/usr/bin/env bash
# The game's threads under ThreadSanitizer: the autosave writer
# (BackgroundWriter), the pictures' thread (the check and decoding ahead),
# the sounds' conversion, reading aloud, and the sound closed while they
# work. The unit tests that run those threads are built with POMSTALKA_TSAN
# in build-tsan/ and run there; the first report of a race ends the run
# with a failure.
# usage: tests/tsan.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-tsan
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMSTALKA_TSAN=ON >/dev/null
# The data folder too: the tests read the pictures, the sounds and the
# English catalogue from it.
cmake --build "$build" -j"$(nproc)" --target unit_tests game_data
# The saves' tests but the loader's (no thread there, and long under
# ThreadSanitizer), the settings written once a burst settles, the pictures',
# reading aloud, and tests/unit/threads_test.cpp.
filter='Saves.*:Settings.ABurstOfChanges*:Pictures.*:Speech.*:Threads.*:-Saves.LoaderTakesNothingAGameCannotBe'
cd "$build"
# Without address randomisation: GCC's ThreadSanitizer cannot map its shadow
# memory on kernels that randomise with more bits than it knows.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp" \
  setarch "$(uname -m)" -R ./unit_tests --gtest_filter="$filter"
