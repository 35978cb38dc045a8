#!/usr/bin/env bash
# Builds the game for Windows (64-bit) with Debian's MinGW-w64 into build-win/
# and packs build-win/pomstalka-windows.zip: pomstalka.exe, pomstalka-script.exe,
# the SDL DLLs, the data folder with the font, the licences and a README.txt.
#
# Everything comes from Debian: the cross compiler, and SDL2, SDL2_image,
# SDL2_ttf and FreeType built for Windows from Debian's own source packages
# (apt-get source, through a deb-src entry this script adds when the machine
# has none). They are built once into build-win/deps/ (a stamp a library; or
# into POMSTALKA_WIN_DEPS), so a second run builds only the game. Installs
# the Debian packages it needs (sudo if not root).
#
#   scripts/windows.sh            build and pack
#   scripts/windows.sh --test [LINUX_BUILD]
#                                 also play the walkthroughs and the window's
#                                 steps under Wine in Xvfb (tests/windows/run.sh;
#                                 LINUX_BUILD, default build/, has the Linux
#                                 runner and xprobe)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-win
deps=${POMSTALKA_WIN_DEPS:-$out/deps}
prefix=$deps/prefix
host=x86_64-w64-mingw32
jobs=2

sudo=""
[[ "$(id -u)" == 0 ]] || sudo=sudo

pkgs=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake make pkg-config dpkg-dev gettext fonts-liberation zip)
if [[ "${1:-}" == "--test" ]]; then
  pkgs+=(wine wine64 xvfb xfonts-base x11-utils xdotool imagemagick)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The libraries' sources are Debian's source packages of this release: add a
# deb-src entry beside each deb entry the machine has, once.
have_sources() {
  grep -Eqs '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources
}
add_sources() {
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    sed -n 's/^Types: *deb$/Types: deb-src/; /^Types: deb-src/,/^$/p' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [[ -s "$tmp" ]] && grep -q '^Types: deb-src' "$tmp"; then
    $sudo install -m 644 "$tmp" /etc/apt/sources.list.d/pomstalka-deb-src.sources
  fi
  grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' >"$tmp" || true
  if [[ -s "$tmp" ]]; then $sudo install -m 644 "$tmp" /etc/apt/sources.list.d/pomstalka-deb-src.list; fi
  rm -f "$tmp"
}

# Fetches and unpacks the Debian source package $1 into deps/src/ (once) and
# prints its folder.
source_of() {
  local pkg=$1 dir
  mkdir -p "$deps/src"
  dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
  if [[ -z "$dir" ]]; then
    if ! have_sources; then
      add_sources
      $sudo apt-get update -qq
    fi
    (cd "$deps/src" && apt-get source -qq "$pkg" >"$pkg.log" 2>&1) || { cat "$deps/src/$pkg.log"; exit 1; }
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
  fi
  [[ -n "$dir" ]] || { echo "windows.sh: no source of $pkg" >&2; exit 1; }
  echo "$dir"
}

toolchain=$root/cmake/mingw-w64.cmake
# The libraries need nothing of MinGW's runtime at run time.
cmake_lib=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
           -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc")

# Builds library $1 (its stamp) from source package $2 with the CMake options
# after them.
build_lib() {
  local name=$1 pkg=$2 src
  shift 2
  [[ -f "$deps/$name.stamp" ]] && return 0
  src=$(source_of "$pkg")
  echo "Building $name for Windows from $(basename "$src")"
  rm -rf "$deps/build-$name"
  if ! { cmake -S "$src" -B "$deps/build-$name" "${cmake_lib[@]}" "$@" &&
         cmake --build "$deps/build-$name" -j"$jobs" &&
         cmake --install "$deps/build-$name"; } >"$deps/$name.log" 2>&1; then
    tail -n 30 "$deps/$name.log"
    echo "windows.sh: $name did not build (all of it in $deps/$name.log)" >&2
    exit 1
  fi
  touch "$deps/$name.stamp"
}

mkdir -p "$deps"
# FreeType alone (no zlib, PNG, bzip2, Brotli or HarfBuzz: Liberation Sans
# needs none), linked into SDL2_ttf.dll.
build_lib freetype freetype -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_POSITION_INDEPENDENT_CODE=ON
build_lib sdl2 libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
# The game's pictures are JPEG, GIF, PNG and BMP: SDL_image's own loaders
# (stb_image for JPEG and PNG), no other library.
build_lib sdl2_image libsdl2-image -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_BMP=ON
build_lib sdl2_ttf libsdl2-ttf -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF

[[ "${1:-}" == "--deps" ]] && exit 0

# The game, with MinGW's C, C++ and threads runtime linked in (-static: the
# SDL libraries stay DLLs, linked through their import libraries), so that
# the zip needs no DLL but SDL's.
mkdir -p "$out"
cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXE_LINKER_FLAGS="-static" \
  >"$out/game.log"
cmake --build "$out/game" -j"$jobs" --target pomstalka pomstalka-script game_data

# The zip: the programs, the DLLs, the data folder with the font, the
# licences of all that is shipped, a README.
pack=$out/pomstalka
rm -rf "$pack" "$out/pomstalka-windows.zip"
mkdir -p "$pack/licenses" "$pack/assets/fonts"
cp "$out/game/pomstalka.exe" "$out/game/pomstalka-script.exe" "$pack/"
cp "$prefix"/bin/SDL2.dll "$prefix"/bin/SDL2_image.dll "$prefix"/bin/SDL2_ttf.dll "$pack/"
"$host-strip" "$pack"/*.exe "$pack"/*.dll
cp -r "$out/game/assets/." "$pack/assets/"
cp /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf \
   /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf "$pack/assets/fonts/"
cp LICENSE "$pack/LICENSE.txt"
licence() { cp "$2" "$pack/licenses/$1.txt"; }
licence SDL2 "$(source_of libsdl2)/LICENSE.txt"
licence SDL2_image "$(source_of libsdl2-image)/LICENSE.txt"
licence SDL2_image-stb_image "$(source_of libsdl2-image)/debian/copyright"
licence SDL2_ttf "$(source_of libsdl2-ttf)/LICENSE.txt"
licence FreeType "$(source_of freetype)/docs/FTL.TXT"
licence Liberation-fonts /usr/share/doc/fonts-liberation/copyright
licence MinGW-w64-runtime /usr/share/doc/mingw-w64-common/copyright
licence GCC-runtime /usr/share/doc/gcc-mingw-w64-base/copyright
sed "s/@VERSION@/$(sed -n 's/^project(pomstalka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)/" \
  packaging/windows/README.txt | sed 's/$/\r/' >"$pack/README.txt"
(cd "$out" && rm -f pomstalka-windows.zip && zip -qr -9 pomstalka-windows.zip pomstalka)
echo "Pomstalka for Windows: $out/pomstalka-windows.zip ($(du -h "$out/pomstalka-windows.zip" | cut -f1))"

if [[ "${1:-}" == "--test" ]]; then
  tests/windows/run.sh "$out" "${2:-build}"
fi
