#!/usr/bin/env bash
# Puts the static site together in WEB_BUILD/site: the page, the program
# (.js + .wasm), the content packed in one file (sounds as Ogg Vorbis, the
# flags among it), the manifest with its icons and the service worker that keeps all
# of it offline. Usage: make-site.sh CONTENT PROGRAM_DIR WEB_BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
content=$(cd "$1" && pwd) program=$2 web=$(mkdir -p "$3" && cd "$3" && pwd)
stage=$web/stage site=$web/site
mkdir -p "$stage/content" "$site"

# Content as the desktop build made it, without its build files and without
# what the build folder still holds from older sources (a renamed font, a
# picture whose SVG is gone): a copied file counts only while its source is
# in content/, a rasterised picture only while its SVG or PNG is.
rm -rf "$stage/content"
mkdir -p "$stage/content/audio" "$web/ogg" "$web/png"
(
  cd "$content"
  find . -type f ! -path '*/CMakeFiles/*' ! -name '*.cmake' ! -name vesk_sfxgen ! -name '*.wav' | while read -r f; do
    f=${f#./}
    case $f in
      scenes/* | texts/* | settings/* | fonts/*) [ -f "$root/content/$f" ] || continue ;;
      art/*.png) [ -f "$root/content/$f" ] || [ -f "$root/content/${f%.png}.svg" ] || continue ;;
    esac
    echo "$f"
  done
) > "$web/content-files.txt"
tar -C "$content" -cf - -T "$web/content-files.txt" | tar -C "$stage/content" -xf -
# Sounds compressed, pictures recompressed (pngquant where it keeps them as
# they look, then optipng), both kept in
# WEB_BUILD between builds and made again when their source changes.
for wav in "$content"/audio/*.wav; do
  ogg=$web/ogg/$(basename "${wav%.wav}").ogg
  if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then oggenc -Q -q 4 -o "$ogg" "$wav"; fi
  cp "$ogg" "$stage/content/audio/"
done
(cd "$stage/content" && find art -name '*.png') > "$web/png-all.txt"
while read -r f; do
  small=$web/png/$f
  if [ ! -f "$small" ] || [ "$content/$f" -nt "$small" ]; then echo "$f"; fi
done < "$web/png-all.txt" > "$web/png-todo.txt"
if [ -s "$web/png-todo.txt" ]; then
  echo "web: recompressing $(wc -l < "$web/png-todo.txt") pictures" >&2
  (cd "$stage/content" && tar -cf - -T "$web/png-todo.txt") | tar -C "$web/png" -xf -
  # pngquant first, only where the picture keeps a quality of 90 or more
  # (flat vector art does; a picture that would not stays as it is), then
  # optipng without loss.
  (cd "$web/png" && tr '\n' '\0' < "$web/png-todo.txt" |
    xargs -0 -P "${JOBS:-$(nproc)}" -n 16 pngquant --quality=90-100 --skip-if-larger --speed 3 --strip --force --ext .png \
      2>/dev/null || true)
  (cd "$web/png" && tr '\n' '\0' < "$web/png-todo.txt" | xargs -0 -P "${JOBS:-$(nproc)}" -n 16 optipng -quiet -o2 -strip all)
fi
(cd "$web/png" && tar -cf - -T "$web/png-all.txt") | tar -C "$stage/content" -xf -
python3 /usr/share/emscripten/tools/file_packager.py "$site/vesk.data" --preload "$stage/content@/content" \
  --js-output="$site/vesk-data.js" >/dev/null 2>"$web/packager.log" ||
  { cat "$web/packager.log" >&2; exit 1; }
# The packager names each run with a random id; the content's own hash
# instead, so that building again without a change is the same build (and
# phones keep their offline copy).
data_id=$(sha256sum "$site/vesk.data" | cut -c1-32)
sed -i -E "s/(\"package_uuid\": \")[0-9a-f-]+\"/\1$data_id\"/" "$site/vesk-data.js"
grep -q "\"package_uuid\": \"$data_id\"" "$site/vesk-data.js" || { echo "web: the content's id was not set" >&2; exit 1; }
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
