#!/usr/bin/env bash
# Runs each fuzz target for a bounded time: fuzz/run.sh BUILD_DIR [SECONDS]
# The seeds in fuzz/corpus/<target>/ are read, never written: what a run
# finds goes to BUILD_DIR/fuzz-work/<target>/, and a crash, a hang (over 10 s
# for one input), a leak or an out-of-memory stops the run with the failing
# input saved as BUILD_DIR/fuzz-work/<target>-crash-... Any of those fails.
set -uo pipefail
build=${1:?build dir}
secs=${2:-60}
here="$(cd "$(dirname "$0")" && pwd)"
work="$build/fuzz-work"
mkdir -p "$work"
status=0
summary=""
for t in scene script store media text; do
  mkdir -p "$work/$t"
  log="$work/$t.log"
  # The picture libraries have no frame pointers: the slow unwinder sees
  # through them, so a leak is told apart by the function it comes from.
  unwind=""
  [ "$t" = media ] && unwind=":fast_unwind_on_malloc=0"
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1$unwind UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$here/lsan.supp" \
    "$build/fuzz/fuzz_$t" -max_total_time="$secs" -timeout=10 -max_len=16384 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$work/$t-" "$work/$t" "$here/corpus/$t" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  cov=$(grep -E '^#[0-9]+.*DONE' "$log" | grep -o 'cov: [0-9]*' | tail -1)
  line="fuzz_$t: ${runs:-?} executions in ${secs}s, ${cov:-cov: ?}, exit $rc"
  echo "$line"
  summary+="$line"$'\n'
  if [ $rc -ne 0 ]; then
    status=1
    echo "---- fuzz_$t failed; the end of its log ($log):"
    tail -60 "$log"
  fi
done
printf '%s' "$summary" >"$work/summary.txt"
exit $status
