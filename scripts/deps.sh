#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run (and, with
# --tests, what its tests need), skipping those already installed.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev fontconfig
      fonts-liberation)
if [[ "${1:-}" == "--tests" ]]; then
  pkgs+=(libgtest-dev xvfb xfonts-base x11-utils xdotool imagemagick libxfixes-dev libxtst-dev)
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
