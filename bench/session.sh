#!/usr/bin/env bash
# The session benchmark: times the release build of Quillora on scripted
# sessions read from a file, with the dialogue going to /dev/null, and prints
# each figure next to its budget. Sessions of 1, 1,000, 100,000 and 1,000,000
# passes answer j and then c (the last pass e); the 1-pass session is also
# timed against a trivial C program. Then a 10,000,000-digit weight and a
# 256 MiB name. Wall times are medians of several runs after a warm-up.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-packages cmake ninja-build g++ libicu-dev
{ [ -f build/release/build.ninja ] || cmake --preset release; } >&2
cmake --build --preset release >&2
program=build/release/quillora

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/measure" bench/measure.c
cc -O2 -o "$work/trivial" bench/trivial.c

# Prints a session of $1 passes: name, weight, then j and c, and j and e last.
session() {
  awk -v passes="$1" 'BEGIN {
    printf "Lena\n70\n"
    for (i = 1; i < passes; i++) printf "j\nc\n"
    printf "j\ne\n"
  }'
}

# Prints $1 copies of the character $2.
repeat() {
  head -c "$1" /dev/zero | tr '\0' "$2"
}

# Prints the value of the arithmetic expression $1.
calc() {
  awk "BEGIN { print $1 }"
}

# Sets wall_mean, wall, cpu and rss_kib from $1 runs of the program on the
# input file $2 (wall is the median).
measure() {
  read -r wall_mean wall cpu rss_kib < <("$work/measure" "$@")
}

echo "Quillora session benchmark, $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
printf '%10s %12s %16s %10s %12s\n' passes "wall (s)" "passes/s" "CPU (s)" "peak RSS"
for passes in 1 1000 100000 1000000; do
  session "$passes" > "$work/session"
  runs=$(( passes >= 100000 ? 5 : 20 ))
  measure "$runs" "$work/session" "$program"
  printf '%10d %12.4f %16.0f %10.4f %8d KiB\n' "$passes" "$wall" \
    "$(calc "$passes / $wall")" "$cpu" "$rss_kib"
  [ "$passes" -eq 1 ] && one_pass_rss=$rss_kib
done
echo "budget: 1,000,000 passes at >= 3,000,000 passes/s"
echo "peak RSS of 1,000,000 passes minus that of 1 pass:" \
  "$((rss_kib - one_pass_rss)) KiB (budget <= 1024 KiB)"

echo
session 1 > "$work/session"
measure 200 "$work/session" "$work/trivial"
trivial_mean=$wall_mean
measure 200 "$work/session" "$program"
printf '1-pass session, mean of 200 runs: %.2f ms; trivial C program: %.2f ms;' \
  "$(calc "$wall_mean * 1000")" "$(calc "$trivial_mean * 1000")"
printf ' ratio %.2f (budget <= 2.5)\n' "$(calc "$wall_mean / $trivial_mean")"

echo
{ printf 'Lena\n1'; repeat 9999999 0; printf '\ne\ne\n'; } > "$work/session"
measure 5 "$work/session" "$program"
printf '10,000,000-digit weight echoed: %.3f s wall, %.3f s CPU, peak RSS %d KiB' \
  "$wall" "$cpu" "$rss_kib"
echo ' (budget < 0.2 s)'

size=$((256 * 1024 * 1024))
{ repeat "$size" x; printf '\n70\ne\ne\n'; } > "$work/session"
measure 3 "$work/session" "$program"
printf '256 MiB name: %.3f s wall, %.3f s CPU, peak RSS %d KiB = %.2f x its size' \
  "$wall" "$cpu" "$rss_kib" "$(calc "$rss_kib * 1024 / $size")"
echo ' (budget < 1 s, < 3 x)'
