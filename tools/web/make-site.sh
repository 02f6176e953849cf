#!/usr/bin/env bash
# Puts the static site together in WEB_BUILD/site: the page, the program
# (.js + .wasm), the content packed in one file (sounds as Ogg Vorbis, the
# flags among it), the manifest with its icons and the service worker that keeps all
# of it offline. Usage: make-site.sh CONTENT PROGRAM_DIR WEB_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
content=$1 program=$2 web=$3
stage=$web/stage site=$web/site
mkdir -p "$stage/content" "$site"

# Content as the desktop build made it, without its build files; sounds
# compressed (kept in WEB_BUILD/ogg between builds, made again when changed).
rm -rf "$stage/content"
mkdir -p "$stage/content/audio" "$web/ogg"
tar -C "$content" --exclude=CMakeFiles --exclude='*.cmake' --exclude=vesk_sfxgen --exclude='*.wav' -cf - . |
  tar -C "$stage/content" -xf -
for wav in "$content"/audio/*.wav; do
  ogg=$web/ogg/$(basename "${wav%.wav}").ogg
  if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then oggenc -Q -q 4 -o "$ogg" "$wav"; fi
  cp "$ogg" "$stage/content/audio/"
done

python3 /usr/share/emscripten/tools/file_packager.py "$site/vesk.data" --preload "$stage/content@/content" \
  --js-output="$site/vesk-data.js" >/dev/null 2>"$web/packager.log" ||
  { cat "$web/packager.log" >&2; exit 1; }
cp "$program/vesk.js" "$program/vesk.wasm" "$site/"
src=$root/platform/web/site
cp "$src/index.html" "$src/page.js" "$src/manifest.webmanifest" "$site/"
for size in 192 512; do
  [ "$site/icon-$size.png" -nt "$src/icon.svg" ] || rsvg-convert -w $size -h $size -o "$site/icon-$size.png" "$src/icon.svg"
done

# The worker lists every file and is named after all of them together.
files=(./ index.html page.js vesk-data.js vesk.js vesk.wasm vesk.data manifest.webmanifest icon-192.png icon-512.png)
build=$(cd "$site" && cat "${files[@]:1}" | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${files[@]}")
sed -e "s|@BUILD@|$build|" -e "s|@FILES@|[${list%,}]|" "$src/sw.js" > "$site/sw.js"
echo "web: site in $site (build $build)"
