#!/usr/bin/env bash
# Cuts the Noto faces down to the characters the game's texts use and writes
# them to content/fonts/. Run it after changing a text; the content test
# (tools/fonts/check.py) fails while a text uses a character the fonts lack.
# Needs python3-fonttools, fonts-noto-core and fonts-noto-cjk.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/content/fonts
mkdir -p "$out"
py=/usr/bin/python3  # Debian's, with fontTools
chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
"$py" "$root/tools/fonts/chars.py" "$root" > "$chars"
latin=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
cjk=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
common=(--text-file="$chars" --layout-features='*' --no-hinting --desubroutinize --name-IDs='*' --notdef-outline)
"$py" -m fontTools.subset "$latin" "${common[@]}" --output-file="$out/latin.ttf"
# The collection holds JP, KR, SC, TC in that order.
for face in 0:japanese 1:korean 3:traditional-chinese; do
  "$py" -m fontTools.subset "$cjk" --font-number="${face%%:*}" "${common[@]}" --output-file="$out/${face#*:}.otf"
done
ls -l "$out"
