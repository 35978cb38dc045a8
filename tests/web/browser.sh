#!/usr/bin/env bash
# Runs browser.js (see there) when what it needs is there: the web build,
# Debian's chromium, node and puppeteer-core (scripts/deps.sh --tests and
# scripts/web.sh --build provide them); skips otherwise, except under CI.
# usage: browser.sh POMSTALKA-SCRIPT SITE-DIR ARTEFACT-DIR   (SITE-DIR: build-web/site)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "SKIP: $*"
  [[ -n "${CI:-}" ]] && exit 1
  exit 77
}
command -v node >/dev/null || skip "node is not installed (scripts/deps.sh --tests)"
[[ -x "${CHROMIUM:-/usr/bin/chromium}" ]] || skip "chromium is not installed (scripts/deps.sh --tests)"
[[ -d "$here/node_modules/puppeteer-core" ]] || skip "puppeteer-core is not installed (scripts/deps.sh --tests)"
[[ -f "$2/pomstalka.wasm" ]] || skip "no web build in $2 (scripts/web.sh --build)"
exec node "$here/browser.js" "$@"
