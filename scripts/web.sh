#!/usr/bin/env bash
# Builds the game for the web browser into build-web/ and serves its folder,
# build-web/site/ (only the game's files: the page, pomstalka.js and .wasm,
# pictures, sounds, the font, the manifest and the service worker, with .gz
# files beside the large ones), on http://127.0.0.1:8000 (PORT=... for
# another port) through scripts/serve.py. --build only builds.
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
exec python3 scripts/serve.py build-web/site "$port"
