#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, FreeType,
# SDL2_ttf, SDL2_mixer, yaml-cpp, SQLite) to WebAssembly from Debian's source
# packages, into a prefix cached outside the repository and named after the
# versions, so a second build only builds the game.
# Prints the prefix on its last line. Usage: build-libs.sh [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${1:-4}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vesk-web
pkgs=(libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer yaml-cpp sqlite3)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

versions=$(bash "$here/fetch-sources.sh" "$cache/src" "${pkgs[@]}")
emver=$(emcc --version | head -1)
key=$( { echo "$versions"; echo "$emver"; cat "$0"; } | sha256sum | cut -c1-16)
prefix=$cache/libs-$key
if [ -f "$prefix/.done" ]; then echo "$prefix"; exit 0; fi

rm -rf "$prefix" "$cache/build-$key"
mkdir -p "$prefix" "$cache/build-$key"
work=$cache/build-$key
srcdir() { ls -d "$cache/src/$1"-[0-9]*/ | head -1; }
flags="-O2"
cm() {  # name source-dir cmake-options...
  local name=$1 src=$2; shift 2
  echo "web libraries: $name" >&2
  emcmake cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 && cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

cm sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cm sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cm freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cm sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
cm yaml-cpp "$(srcdir yaml-cpp)" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF

# SQLite: the amalgamation is made from the source tree by its own build (with
# the machine's compiler and tclsh), then compiled for the web.
echo "web libraries: sqlite" >&2
mkdir -p "$work/sqlite"
( cd "$work/sqlite" && "$(srcdir sqlite3)configure" --disable-tcl >sqlite.log 2>&1 && make sqlite3.c >>sqlite.log 2>&1 ) ||
  { tail -30 "$work/sqlite/sqlite.log" >&2; exit 1; }
emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_SYNCHRONOUS=2 \
  -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
cp "$work/sqlite/sqlite3.h" "$prefix/include/"
rm -rf "$work"
touch "$prefix/.done"
echo "$prefix"
