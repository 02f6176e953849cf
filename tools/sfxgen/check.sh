#!/usr/bin/env bash
# Checks the sounds that sfxgen made: the listening-equivalents of a review.
#
# Usage: check.sh AUDIODIR
#        check.sh --rerun SFXGEN AUDIODIR
#   AUDIODIR  the folder holding se00.wav .. se33.wav, bgm_*.wav and water.wav
#   --rerun   only check that the generator SFXGEN, run again into a scratch
#             folder, writes every file byte for byte the same (determinism)
#
# For every file: 16-bit PCM mono WAV at 22050 or 44100 Hz, a length in its
# range, peak below 0 dBFS with headroom (no clipping), not silent, no DC.
# Effects start and end at silence (no click); loops start near it. Loops
# (music, water) join seamlessly: the wave runs from the last sample into the
# first as smoothly as it runs beside the seam, and the level at the end
# matches the start. Music files stay under 3 MB. The effects that the game
# plays together do not clip together. No two files have the same samples,
# and no two effects are alike in length, spectrum and envelope at once.
# Exits non-zero if anything fails.
set -u

usage="usage: check.sh AUDIODIR | check.sh --rerun SFXGEN AUDIODIR"
gen=""
if [ "${1:-}" = --rerun ]; then
  gen=${2:?$usage}
  shift 2
fi
dir=${1:?$usage}
for tool in sox soxi od awk md5sum; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check.sh: $tool is not installed"; exit 1; }
done

pass=0
fail=0
good() { pass=$((pass + 1)); }
bad() { echo "FAIL $1: $2"; fail=$((fail + 1)); }

# awk comparisons on decimal numbers: true (exit 0) when the expression holds.
holds() { awk "BEGIN { exit !($1) }"; }

# stat FILE FIELD: one field of `sox FILE -n stat`, e.g. "RMS     amplitude".
statfield() { printf '%s\n' "$2" | awk -v f="$1" '
  BEGIN { FS = ":" } { sub(/^ +/, "", $2) }
  { k = $1; gsub(/ +/, " ", k); if (k == f) { print $2; exit } }'; }

# rmsof FILE EFFECT...: the RMS amplitude after an effect (a band filter, a trim).
rmsof() { local f=$1; shift; sox "$f" -n "$@" stat 2>&1 | awk -F: '/RMS +amplitude/ { print $2 + 0 }'; }

# samples FILE TRIM...: the 16-bit samples of a trimmed part, one per line.
samples() { local f=$1; shift; sox "$f" -t s16 - trim "$@" 2>/dev/null | od -An -v -t d2 | tr -s ' ' '\n' | sed '/^$/d'; }

effects=()
# One effect per entry of the game's sound list.
sound_count=$(grep -cE '^  [a-z0-9_]+: [0-9]+' "$(dirname "$0")/../../content/flat/sounds.yaml")
for i in $(seq 0 $((sound_count - 1))); do effects+=("$(printf 'se%02d' "$i")"); done
loops=(bgm_room bgm_ending bgm_title water)

# Deterministic: a second run writes the same bytes.
if [ -n "$gen" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  if "$gen" "$scratch" >/dev/null; then
    for name in "${effects[@]}" "${loops[@]}"; do
      if cmp -s "$dir/$name.wav" "$scratch/audio/$name.wav"; then good
      else bad "$name" "differs on a second run of $gen (or is missing)"; fi
    done
  else
    bad sfxgen "a second run of $gen failed"
  fi
  echo "determinism: $pass passed, $fail failed"
  [ "$fail" -eq 0 ]
  exit
fi

declare -A minlen=([bgm_room]=30 [bgm_ending]=30 [bgm_title]=20 [water]=4)
declare -A maxlen=([bgm_room]=60 [bgm_ending]=60 [bgm_title]=40 [water]=8)
declare -A feature digest

for name in "${effects[@]}" "${loops[@]}"; do
  f="$dir/$name.wav"
  if [ ! -f "$f" ]; then bad "$name" "missing ($f)"; continue; fi
  good

  # Format.
  rate=$(soxi -r "$f") chans=$(soxi -c "$f") bits=$(soxi -b "$f") enc=$(soxi -e "$f") type=$(soxi -t "$f")
  if [ "$type" = wav ] && [ "$chans" = 1 ] && [ "$bits" = 16 ] && [ "$enc" = "Signed Integer PCM" ] \
      && { [ "$rate" = 22050 ] || [ "$rate" = 44100 ]; }; then good
  else bad "$name" "format is $type $enc $bits-bit, $chans channel(s), $rate Hz; want 16-bit PCM mono WAV"; fi

  # Length.
  len=$(soxi -D "$f")
  if [[ $name == se* ]]; then lo=0.1 hi=1.5; else lo=${minlen[$name]} hi=${maxlen[$name]}; fi
  if holds "$len >= $lo - 0.0005 && $len <= $hi + 0.0005"; then good; else bad "$name" "length $len s, want $lo to $hi s"; fi

  # Level: peak below 0 dBFS with a little headroom, not silent, no DC.
  st=$(sox "$f" -n stat 2>&1)
  max=$(statfield "Maximum amplitude" "$st") min=$(statfield "Minimum amplitude" "$st")
  rms=$(statfield "RMS amplitude" "$st") mean=$(statfield "Mean amplitude" "$st")
  if holds "$max < 0.98 && $min > -0.98"; then good; else bad "$name" "peak $min / $max: clipping or no headroom"; fi
  if holds "$rms > 0.01"; then good; else bad "$name" "RMS $rms: (nearly) silent"; fi
  if holds "$mean < 0.01 && $mean > -0.01"; then good; else bad "$name" "mean $mean: DC offset"; fi

  first=$(samples "$f" 0 1s) last=$(samples "$f" -1s)
  if [[ $name == se* ]]; then
    # Starts and ends at silence: no click.
    if holds "$first <= 100 && $first >= -100 && $last <= 100 && $last >= -100"; then good
    else bad "$name" "first sample $first, last $last: would click"; fi
    # What it sounds like, roughly: its length, how its energy spreads over
    # four frequency bands, and how it spreads over the four quarters of its
    # length (each in dB against the whole).
    fv="$len"
    for band in -300 300-1200 1200-4000 4000; do fv+=" $(rmsof "$f" sinc "$band")"; done
    q=$(awk -v l="$len" 'BEGIN { print l / 4 }')
    for k in 0 1 2 3; do fv+=" $(rmsof "$f" trim "$(awk -v q="$q" -v k="$k" 'BEGIN { print q * k }')" "$q")"; done
    feature[$name]=$(awk -v r="$rms" -v fv="$fv" 'BEGIN {
      n = split(fv, v, " "); out = v[1]
      for (i = 2; i <= n; i++) { x = v[i] / r; out = out " " (x > 0.001 ? 20 * log(x) / log(10) : -60) }
      print out }')
  else
    # The first play starts from silence: no click at its very start.
    if holds "$first <= 300 && $first >= -300"; then good; else bad "$name" "first sample $first: the first play would click"; fi
    # Seamless loop: the wave bends across the seam no more sharply than
    # beside it (second differences over the last and first 64 samples, the
    # end played into the start; a cut shows as a spike there).
    seam=$( { samples "$f" -64s; samples "$f" 0 64s; } | awk '
      { x[NR] = $1 } END {
        for (i = 3; i <= NR; i++) {
          e = x[i] - 2 * x[i-1] + x[i-2]; if (e < 0) e = -e
          if (i == 65 || i == 66) { if (e > s) s = e } else if (e > m) m = e }
        print s + 0, m + 0 }')
    read -r jump local <<<"$seam"
    if holds "$jump <= 1.5 * $local + 32"; then good
    else bad "$name" "loop seam bends by $jump (beside it at most $local): not seamless"; fi
    head_rms=$(sox "$f" -n trim 0 0.5 stat 2>&1 | awk -F: '/RMS +amplitude/ { print $2 + 0 }')
    tail_rms=$(sox "$f" -n trim -0.5 stat 2>&1 | awk -F: '/RMS +amplitude/ { print $2 + 0 }')
    if holds "$head_rms > 0 && $tail_rms > 0 && $head_rms / $tail_rms < 2.5 && $tail_rms / $head_rms < 2.5"; then good
    else bad "$name" "level at the end ($tail_rms) does not match the start ($head_rms): audible seam"; fi
    if [[ $name == bgm_* ]]; then
      size=$(stat -c %s "$f")
      if [ "$size" -le 3145728 ]; then good; else bad "$name" "$size bytes, over 3 MB"; fi
    fi
  fi
  digest[$name]=$(sox "$f" -t s16 - | md5sum | cut -d' ' -f1)
done

# The pairs that the game plays at once (7 with 31 at
# cut-scene 3, 20 with 33 at ending 2) do not clip together.
for pair in "se07 se31" "se20 se33"; do
  read -r x y <<<"$pair"
  if [ ! -f "$dir/$x.wav" ] || [ ! -f "$dir/$y.wav" ]; then continue; fi
  st=$(sox -m -v 1 "$dir/$x.wav" -v 1 "$dir/$y.wav" -n stat 2>&1)
  max=$(statfield "Maximum amplitude" "$st") min=$(statfield "Minimum amplitude" "$st")
  if holds "$max < 0.98 && $min > -0.98"; then good; else bad "$x+$y" "played together they peak at $min / $max: clipping"; fi
done

# No two files hold the same samples.
names=("${!digest[@]}")
for ((a = 0; a < ${#names[@]}; a++)); do
  for ((b = a + 1; b < ${#names[@]}; b++)); do
    if [ "${digest[${names[a]}]}" = "${digest[${names[b]}]}" ]; then bad "${names[a]}" "same samples as ${names[b]}"; fi
  done
done
good

# No two effects alike: same length (within 5 %) with every band and every
# quarter within 3 dB of the other's.
ens=("${!feature[@]}")
for ((a = 0; a < ${#ens[@]}; a++)); do
  for ((b = a + 1; b < ${#ens[@]}; b++)); do
    if awk -v x="${feature[${ens[a]}]}" -v y="${feature[${ens[b]}]}" 'BEGIN {
         split(x, u, " "); n = split(y, v, " ")
         d = u[1] - v[1]; if (d < 0) d = -d; if (d > 0.05 * u[1]) exit 1
         for (i = 2; i <= n; i++) { d = u[i] - v[i]; if (d < 0) d = -d; if (d > 3) exit 1 }
         exit 0 }'; then
      bad "${ens[a]}" "too much like ${ens[b]}: same length, spectrum and envelope"
    fi
  done
done
good

echo "sounds: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
