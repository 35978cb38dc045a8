#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, pack and run (with --web,
# what its browser build needs; with --tests, what every test needs, the
# browser test's puppeteer-core from npm included), skipping those already
# installed.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fontconfig
      fonts-liberation gettext libespeak-ng-dev dpkg-dev file ccache)
web=(emscripten node-acorn ninja-build python3)
if [[ "${1:-}" == "--web" ]]; then
  pkgs=(cmake fonts-liberation gettext ccache "${web[@]}")
fi
if [[ "${1:-}" == "--tests" ]]; then
  pkgs+=(libgtest-dev xvfb xfonts-base x11-utils xdotool imagemagick libxfixes-dev libxtst-dev "${web[@]}" chromium)
  # Node and npm from Debian, unless the machine has them from elsewhere.
  command -v npm >/dev/null || pkgs+=(npm)
  # The Debian package and the files installed with it linted and validated.
  pkgs+=(lintian desktop-file-utils appstream man-db)
  # The parsers fuzzed with clang's libFuzzer (tests/fuzz/run.sh).
  pkgs+=(clang libclang-rt-dev)
  # A fixed clock for the shots of tests/tools/shots.sh (the menu's slot times).
  pkgs+=(faketime)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ "$(id -u)" == 0 ]] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The browser test drives Debian's chromium with puppeteer-core (no browser
# of its own), at the version in tests/web/package-lock.json.
tests_web=$(dirname "$0")/../tests/web
if [[ "${1:-}" == "--tests" && ! -d "$tests_web/node_modules/puppeteer-core" ]]; then
  (cd "$tests_web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
