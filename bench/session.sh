#!/usr/bin/env bash
# The session benchmark: times the release build of Quillora on scripted
# sessions read from a file, with the dialogue going to /dev/null, and prints
# each figure next to its budget.
#
# - Sessions of 1, 1,000, 100,000 and 1,000,000 passes (name Lena, weight 70,
#   then j and c, and j and e at the end): passes per second, CPU time and
#   peak RSS; the 1,000,000 passes also by a minimal hand-written loop that
#   writes the same bytes (bench/reference_loop.c), the speed to approach.
# - The 1-pass session against a trivial C program (bench/trivial.c): mean
#   wall times over 200 runs each, taken in alternating rounds so that a
#   change of load on the machine affects both alike.
# - A 10,000,000-digit weight echoed, and a 256 MiB name.
#
# Wall times are medians of several runs, after one warm-up run.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-packages cmake ninja-build g++ libicu-dev
{ [ -f build/release/build.ninja ] || cmake --preset release; } >&2
cmake --build --preset release >&2
program=build/release/quillora

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in measure trivial reference_loop; do
  cc -O2 -o "$work/$tool" "bench/$tool.c"
done

# Prints a session of $1 passes.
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

# Sets wall_mean, wall (the median), cpu and rss_kib from $1 runs of a
# program on the input file $2; the program and its arguments follow.
measure() {
  read -r wall_mean wall cpu rss_kib < <("$work/measure" "$@")
}

echo "Quillora session benchmark: $(nproc) cores, load average" \
  "$(cut -d ' ' -f 1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
printf '%10s %10s %14s %10s %12s\n' passes "wall (s)" "passes/s" "CPU (s)" \
  "peak RSS"
for passes in 1 1000 100000 1000000; do
  session "$passes" > "$work/session$passes"
  runs=$((passes >= 100000 ? 5 : 20))
  measure "$runs" "$work/session$passes" "$program"
  printf '%10d %10.4f %14.0f %10.4f %8d KiB\n' "$passes" "$wall" \
    "$(calc "$passes / $wall")" "$cpu" "$rss_kib"
  [ "$passes" -eq 1 ] && one_pass_rss=$rss_kib
done
echo "budget: 1,000,000 passes at >= 3,000,000 passes/s"
echo "peak RSS of 1,000,000 passes minus 1 pass:" \
  "$((rss_kib - one_pass_rss)) KiB (budget <= 1024 KiB)"

cmp -s <("$work/reference_loop" < "$work/session1000") \
  <("$program" < "$work/session1000") ||
  { echo "bench/reference_loop.c no longer writes Quillora's bytes" >&2; exit 1; }
measure 5 "$work/session1000000" "$work/reference_loop"
printf 'the hand-written loop: %.4f s, %.0f passes/s\n' "$wall" \
  "$(calc "1000000 / $wall")"

echo
# Ten alternating rounds of 20 runs each: the sums of the rounds' means and
# medians.
trivial_mean=0 trivial_median=0 program_mean=0 program_median=0
for round in $(seq 10); do
  measure 20 "$work/session1" "$work/trivial"
  trivial_mean=$(calc "$trivial_mean + $wall_mean")
  trivial_median=$(calc "$trivial_median + $wall")
  measure 20 "$work/session1" "$program"
  program_mean=$(calc "$program_mean + $wall_mean")
  program_median=$(calc "$program_median + $wall")
done
printf '1-pass session: %.2f ms; trivial C program: %.2f ms (means of 200 runs);' \
  "$(calc "$program_mean * 100")" "$(calc "$trivial_mean * 100")"
printf ' ratio %.2f (budget <= 2.5)\n' "$(calc "$program_mean / $trivial_mean")"
printf '  by the medians of the rounds: %.2f ms and %.2f ms, ratio %.2f\n' \
  "$(calc "$program_median * 100")" "$(calc "$trivial_median * 100")" \
  "$(calc "$program_median / $trivial_median")"

echo
{ printf 'Lena\n1'; repeat 9999999 0; printf '\ne\ne\n'; } > "$work/session"
measure 5 "$work/session" "$program"
printf '10,000,000-digit weight echoed: %.3f s, CPU %.3f s, peak RSS %d KiB' \
  "$wall" "$cpu" "$rss_kib"
echo ' (budget < 0.2 s)'

size=$((256 * 1024 * 1024))
{ repeat "$size" x; printf '\n70\ne\ne\n'; } > "$work/session"
measure 3 "$work/session" "$program"
printf '256 MiB name: %.3f s, CPU %.3f s, peak RSS %d KiB = %.2f x its size' \
  "$wall" "$cpu" "$rss_kib" "$(calc "$rss_kib * 1024 / $size")"
echo ' (budget < 1 s and < 3 x)'
