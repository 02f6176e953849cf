#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, FreeType,
# SDL2_ttf, SDL2_mixer, yaml-cpp, SQLite, libunibreak, zlib, libpng) to WebAssembly from
# Debian's source packages, into a prefix cached outside the repository. Each
# library is marked with its version and build options and built again only
# when they change, so a second build only builds the game.
# Prints the prefix on its last line. Usage: build-libs.sh [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${1:-4}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vesk-web
pkgs=(libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer yaml-cpp sqlite3 libunibreak zlib libpng1.6)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

versions=$(bash "$here/fetch-sources.sh" "$cache/src" "${pkgs[@]}")
emver=$(emcc --version | sed -n 1p)  # sed reads it all: head would break the pipe
prefix=$cache/libs-$(echo "$emver" | sha256sum | cut -c1-16)
work=$cache/build
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/.built" "$work"
version() { echo "$versions" | awk -v p="$1" '$1 == p {print $2}'; }
# True when the library is already built with this version and these options.
built() {  # name package options...
  local stamp=$prefix/.built/$1-$( { version "$2"; shift 2; echo "$*"; } | sha256sum | cut -c1-16)
  if [ -f "$stamp" ]; then return 0; fi
  rm -f "$prefix/.built/$1"-*
  return 1
}
mark() { touch "$prefix/.built/$1-$( { version "$2"; shift 2; echo "$*"; } | sha256sum | cut -c1-16)"; }
srcdir() { ls -d "$cache/src/$1"-[0-9]*/ | sed -n 1p; }
flags="-O2"
cm() {  # name package cmake-options...
  local name=$1 pkg=$2; shift 2
  built "$name" "$pkg" "$flags" "$@" && return 0
  echo "web libraries: $name" >&2
  rm -rf "$work/$name"
  emcmake cmake -S "$(srcdir "$pkg")" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 && cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  rm -rf "$work/$name"
  mark "$name" "$pkg" "$flags" "$@"
}

# SQLite: the amalgamation is made from the source tree by its own build (with
# the machine's compiler and tclsh), then compiled for the web.
sqlite_lib() {
sqlite_opts="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0"
if ! built sqlite sqlite3 "$flags" $sqlite_opts; then
  echo "web libraries: sqlite" >&2
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
  ( cd "$work/sqlite" && "$(srcdir sqlite3)configure" --disable-tcl >sqlite.log 2>&1 && make sqlite3.c >>sqlite.log 2>&1 ) ||
    { tail -30 "$work/sqlite/sqlite.log" >&2; exit 1; }
  emcc $flags $sqlite_opts -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$prefix/include/"
  rm -rf "$work/sqlite"
  mark sqlite sqlite3 "$flags" $sqlite_opts
fi
}

# libunibreak: a handful of C files, compiled as they are.
unibreak_lib() {
if ! built unibreak libunibreak "$flags"; then
  echo "web libraries: libunibreak" >&2
  src=$(srcdir libunibreak)src
  rm -rf "$work/unibreak" && mkdir -p "$work/unibreak"
  for c in "$src"/*.c; do
    [ "$(basename "$c")" = tests.c ] && continue
    emcc $flags -c "$c" -o "$work/unibreak/$(basename "${c%.c}").o"
  done
  rm -f "$prefix/lib/libunibreak.a"
  emar rcs "$prefix/lib/libunibreak.a" "$work/unibreak"/*.o
  cp "$src"/*.h "$prefix/include/"
  rm -rf "$work/unibreak"
  mark unibreak libunibreak "$flags"
fi
}

# zlib and libpng, for decoding pictures as the desktop does (libpng straight
# to 32-bit pixels): their C files compiled as they are, with the headers
# their own configure would make (zconf.h with unistd.h and stdarg.h, as on
# any Unix; libpng's prebuilt pnglibconf.h, its default feature set). No CMake:
# its configure checks would take longer than the compiling.
cfiles() {  # name package archive headers-dir files...
  local name=$1 pkg=$2 lib=$3 inc=$4; shift 4
  local dir=$work/$name
  for c in "$@"; do emcc $flags -I"$inc" -c "$dir/$c.c" -o "$dir/$c.o"; done
  rm -f "$prefix/lib/$lib"
  (cd "$dir" && emar rcs "$prefix/lib/$lib" "${@/%/.o}")
}
zlib_lib() {
if ! built zlib zlib "$flags"; then
  echo "web libraries: zlib" >&2
  rm -rf "$work/zlib" && mkdir -p "$work/zlib"
  cp "$(srcdir zlib)"*.[ch] "$work/zlib/"
  sed -i -e 's/^#ifdef HAVE_UNISTD_H\b.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H\b.*/#if 1/' "$work/zlib/zconf.h"
  cfiles zlib zlib libz.a "$work/zlib" adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
    inffast inflate inftrees trees uncompr zutil
  cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
  rm -rf "$work/zlib"
  mark zlib zlib "$flags"
fi
}
png_lib() {
if ! built png libpng1.6 "$flags"; then
  echo "web libraries: libpng" >&2
  rm -rf "$work/png" && mkdir -p "$work/png"
  cp "$(srcdir libpng1.6)"*.[ch] "$work/png/"
  cp "$(srcdir libpng1.6)scripts/pnglibconf.h.prebuilt" "$work/png/pnglibconf.h"
  cfiles png libpng1.6 libpng16.a "$prefix/include" png pngerror pngget pngmem pngpread pngread pngrio pngrtran \
    pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil
  cp "$work/png/png.h" "$work/png/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"
  rm -rf "$work/png"
  mark png libpng1.6 "$flags"
fi
}

# Two chains side by side: most of a library's time is CMake's configure
# checks, one compiler run after another, so two at once keep two cores busy.
# SDL2 and what builds on it in one; zlib, FreeType, libpng, yaml-cpp, SQLite
# and libunibreak in the other; SDL2_ttf needs both.
sdl_chain() {
  cm sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cm sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  cm sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
}
other_chain() {
  # FreeType's gzip support takes the same zlib (left to itself it compiles
  # a copy of its own, whose names clash with it).
  zlib_lib
  cm freetype freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  png_lib
  cm yaml-cpp yaml-cpp -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
  sqlite_lib
  unibreak_lib
}

sdl_chain & sdl_pid=$!
other_chain & other_pid=$!
ok=1
wait $sdl_pid || ok=0
wait $other_pid || ok=0
[ $ok = 1 ] || { echo "web libraries: a library did not build (its log's end is above)" >&2; exit 1; }
cm sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
echo "$prefix"
