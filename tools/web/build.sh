#!/usr/bin/env bash
# `make web`: the libraries (cached), the game for WebAssembly, then the site.
# Usage: build.sh NATIVE_BUILD WEB_BUILD JOBS
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$1 web=$2 jobs=${3:-4}
cd "$root"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The content is made by the desktop build's tools (pictures, sounds).
cmake --build "$native" -j"$jobs" --target vesk_content
prefix=$(bash tools/web/build-libs.sh "$jobs" | tail -1)
emcmake cmake -S . -B "$web/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESK_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$web/wasm" -j"$jobs" --target vesk_web
JOBS=$jobs bash tools/web/make-site.sh "$native/content" "$web/wasm/platform/web" "$web"
