#!/usr/bin/env bash
# Runs every benchmark and prints each figure beside its goal.
#   bash bench/run.sh BUILD_DIR
set -uo pipefail
build=${1:-build-bench}
vesk=$build/app/vesk
content=$build/content
out=$(mktemp -d)
trap 'kill ${xvfb:-0} 2>/dev/null; rm -rf "$out"' EXIT

row() { printf '%-44s %14s   goal %s\n' "$1" "$2" "$3"; }

echo "== in-process (Google Benchmark)"
"$build/bench/vesk_bench" --benchmark_format=json --benchmark_out="$out/b.json" --benchmark_out_format=json >/dev/null 2>&1
python3 - "$out/b.json" <<'PY'
import json, sys
b = {x["name"]: x for x in json.load(open(sys.argv[1]))["benchmarks"]}
def t(name, unit):
    x = b.get(name)
    if not x: return None
    scale = {"ns": 1, "us": 1e3, "ms": 1e6}[x["time_unit"]]
    return x["real_time"] * scale / {"ns": 1, "us": 1e3, "ms": 1e6}[unit]
def row(label, value, goal):
    print(f"{label:<44} {value:>14}   goal {goal}")
tap = t("BM_TapPath", "us")
row("tap path (hit test, binding, operation)", f"{tap:.2f} us" if tap else "n/a", "< 20 us")
save = t("BM_Save/repeats:5_median", "ms"); plain = t("BM_PlainSqlite256/repeats:5_median", "ms")
row("Save: 256 writes + commit (median)", f"{save:.3f} ms" if save else "n/a", "< 5 ms")
if save and plain:
    row("Save against a plain 256-upsert transaction", f"{save / plain:.2f} x", "<= 1.5 x")
load = t("BM_Load", "ms")
row("Load: 256 reads", f"{load:.3f} ms" if load else "n/a", "< 5 ms")
inst = t("BM_SingleInstanceAccess", "ns")
row("single-instance access after the first", f"{inst:.1f} ns" if inst else "n/a", "a check and a return")
frame = t("BM_RoomFrameLogic", "us")
row("room frame, logic and draw list (wall)", f"{frame:.1f} us" if frame else "n/a", "see instructions below")
PY

echo "== room frame in instructions (callgrind)"
if command -v valgrind >/dev/null; then
  # A returning player in the room (no first-play windows), 300 frames.
  printf 'start veskroom1\nflag 147 1\nflag 148 1\nstart veskroom1\nframes 300\n' > "$out/f.vsk"
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$vesk" --headless --script "$out/f.vsk" --content "$content" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes "$out/cg" 2>/dev/null > "$out/cg.txt"
  frame=$(grep -m1 'World::runFrame' "$out/cg.txt" | awk '{gsub(",","",$1); print $1}')
  draw=$(grep -m1 'World::draw()' "$out/cg.txt" | awk '{gsub(",","",$1); print $1}')
  if [ -n "$frame" ] && [ -n "$draw" ]; then
    row "logic per room frame (no drawing pass)" "$(( (frame - draw) / 302 ))" "< 100,000 instructions"
    row "drawing pass per room frame (draw list)" "$(( draw / 302 ))" ""
  fi
fi

echo "== windowed (Xvfb, software renderer)"
if command -v Xvfb >/dev/null; then
  Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  export DISPLAY=:97 SDL_AUDIODRIVER=dummy
  store=$out/store.db
  game=$(timeout 120 "$vesk" --scene veskroom1 --software --frames 600 --store "$store" --content "$content" 2>/dev/null | grep -oP '(?<=cpu ms per frame: )[0-9.]+')
  convert "$content/art/views/stage001.png" -resize 540x960! "$out/full.png" 2>/dev/null || cp "$content/art/views/stage001.png" "$out/full.png"
  bare=$("$build/bench/vesk_bare_loop" "$out/full.png" 600)
  row "room frame CPU, windowed" "${game:-n/a} ms" "<= 1.5 x bare loop"
  row "bare SDL loop, one full-window picture" "${bare:-n/a} ms" ""
  if [ -n "$game" ] && [ -n "$bare" ]; then
    row "ratio" "$(python3 -c "print(f'{$game/$bare:.2f} x')")" "<= 1.5 x"
  fi
  times=()
  for i in 1 2 3 4 5 6 7; do
    s=$(date +%s%N)
    timeout 30 "$vesk" --frames 1 --software --store "$store" --content "$content" >/dev/null 2>&1
    e=$(date +%s%N)
    times+=($(( (e - s) / 1000000 )))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)
  row "start-up to the first drawn frame (median)" "${median} ms" "< 250 ms"
  timeout 300 "$vesk" --scene veskroom1 --tour --software --store "$store" --content "$content" 2>/dev/null | sed 's/^/  /'
  echo "  (goal: under 150 MB, and the second pass adds nothing)"
fi
