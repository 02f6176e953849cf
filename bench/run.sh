#!/usr/bin/env bash
# Runs every benchmark and prints each figure beside its goal and PASS or FAIL.
#   bash bench/run.sh BUILD_DIR
# The machine may be shared: the windowed figures are pinned to one core each
# (the game, the X server) and every comparison is paired and alternated in
# one run, so what the neighbours do falls on both sides alike.
set -uo pipefail
build=${1:-build-bench}
vesk=$build/app/vesk
content=$build/content
out=$(mktemp -d)
trap 'kill ${xvfb:-0} 2>/dev/null; rm -rf "$out"' EXIT
fails=0
note() { [ "$1" -eq 0 ] || fails=$((fails + 1)); }
row() { printf '%-44s %22s   goal %-22s %s\n' "$1" "$2" "$3" "$4"; }
# Two cores for the windowed runs: the last ones, which builds reach last.
last=$(( $(nproc) - 1 ))
gamecpu=$last xcpu=$(( last > 0 ? last - 1 : 0 ))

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
def row(label, value, goal, ok):
    print(f"{label:<44} {value:>22}   goal {goal:<22} {'PASS' if ok else 'FAIL'}")
load = t("BM_Load", "ms")
row("Load: 256 reads", f"{load:.3f} ms" if load else "n/a", "< 5 ms", bool(load) and load < 5)
inst = t("BM_SingleInstanceAccess", "ns")
row("single-instance access after the first", f"{inst:.1f} ns" if inst else "n/a", "< 5 ns", bool(inst) and inst < 5)
PY
if [ -x "$build/bench/vesk_save_bench" ]; then
  "$build/bench/vesk_save_bench"; note $?
fi

echo "== frames in instructions (callgrind, headless: logic and the drawing pass)"
if command -v valgrind >/dev/null; then
  # A returning player in the room (no first-play windows); N plain frames, or
  # N view changes by tapping between views 1 and 2. Two lengths each: the
  # difference is the cost of the extra frames alone, without the start.
  setup='start veskroom1\nflag 147 1\nflag 148 1\nstart veskroom1\nframes 10\n'
  cost() {  # SCRIPT -> inclusive instructions of World::runFrame
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$vesk" --headless --script "$1" --content "$content" >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$out/cg" 2>/dev/null | grep -m1 'World::runFrame' | awk '{gsub(",","",$1); print $1}'
  }
  printf "${setup}frames 200\n" > "$out/p1.vsk"
  printf "${setup}frames 400\n" > "$out/p2.vsk"
  { printf "$setup"; for i in $(seq 100); do printf 'press Hot001_1\npress Hot002_2\n'; done; } > "$out/v1.vsk"
  { printf "$setup"; for i in $(seq 200); do printf 'press Hot001_1\npress Hot002_2\n'; done; } > "$out/v2.vsk"
  p1=$(cost "$out/p1.vsk"); p2=$(cost "$out/p2.vsk"); v1=$(cost "$out/v1.vsk"); v2=$(cost "$out/v2.vsk")
  if [ -n "$p1" ] && [ -n "$p2" ] && [ -n "$v1" ] && [ -n "$v2" ]; then
    plain=$(( (p2 - p1) / 200 )); change=$(( (v2 - v1) / 200 ))
    row "instructions: plain room frame" "$plain" "<= 150,000" "$([ $plain -le 150000 ] && echo PASS || echo FAIL)"
    [ $plain -le 150000 ]; note $?
    row "instructions: view-change frame (a tap)" "$change" "<= 250,000" "$([ $change -le 250000 ] && echo PASS || echo FAIL)"
    [ $change -le 250000 ]; note $?
  else
    row "instructions" "n/a" "callgrind run failed" FAIL; note 1
  fi
fi

echo "== taps (headless, every hotspot of the flat)"
taskset -c "$gamecpu" "$build/bench/vesk_tap_bench" --rounds 7; note $?

echo "== in the game's window (Xvfb; CPU time of the game's thread)"
if command -v Xvfb >/dev/null; then
  taskset -c "$xcpu" Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  # A sound device with its own mixing thread, as on a phone.
  export DISPLAY=:97 SDL_AUDIODRIVER=dummy
  taskset -c "$gamecpu" "$build/bench/vesk_frame_bench" --rounds 7 --frames 60; note $?
  taskset -c "$gamecpu" "$build/bench/vesk_start_bench" "$vesk" "$content" --rounds 7; note $?
  taskset -c "$gamecpu" "$build/bench/vesk_frame_bench" --tour; note $?
else
  row "windowed figures" "n/a" "Xvfb is missing" FAIL; note 1
fi
echo "== $fails group(s) with a FAIL"
[ "$fails" -eq 0 ]
