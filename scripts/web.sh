#!/usr/bin/env bash
# Builds the game for the web browser into build-web/ (static files: the page,
# pomstalka.js and .wasm, pictures, sounds, the font) and serves it on
# http://127.0.0.1:8000 (PORT=... for another port). --build only builds.
# Installs the Debian packages it needs (sudo if not root).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web
# Emscripten's JavaScript optimiser finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"
[[ "${1:-}" == "--build" ]] && exit 0
port=${PORT:-8000}
echo "Pomstalka: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
