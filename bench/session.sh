#!/usr/bin/env bash
# The session benchmark: times the release build of Quillora on scripted
# sessions read from a file, with the dialogue going to /dev/null, and prints
# each figure next to its budget.
#
# - Sessions of 1, 1,000, 100,000 and 1,000,000 passes (name Lena, weight 70,
#   then j and c, and j and e at the end): passes per second, CPU time and
#   peak RSS; the 1,000,000 passes also by a minimal hand-written loop that
#   writes the same bytes (bench/reference_loop.c), the speed to approach.
# - The 1-pass session against a trivial C program (bench/trivial.c) and an
#   empty program linked with Quillora's libraries (bench/same_libraries.cpp):
#   wall times over 200 runs each, taken in alternating rounds so that a
#   change of load on the machine affects all alike.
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
c++ -O2 -o "$work/same_libraries" bench/same_libraries.cpp \
  -Wl,--no-as-needed -licuuc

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
# Ten alternating rounds of 20 runs of each program: the sums of the
# rounds' means and medians, in ms per run.
declare -A mean median
starters=("$work/trivial" "$work/same_libraries" "$program")
for round in $(seq 10); do
  for starter in "${starters[@]}"; do
    measure 20 "$work/session1" "$starter"
    mean[$starter]=$(calc "${mean[$starter]:-0} + $wall_mean * 100")
    median[$starter]=$(calc "${median[$starter]:-0} + $wall * 100")
  done
done
# Prints a line for the program $2 named $1, by the means and the medians,
# with its ratio to the trivial C program.
start_up() {
  printf '%-40s %6.2f ms %6.2f x %9.2f ms %6.2f x\n' "$1" \
    "${mean[$2]}" "$(calc "${mean[$2]} / ${mean[$work/trivial]}")" \
    "${median[$2]}" "$(calc "${median[$2]} / ${median[$work/trivial]}")"
}
printf '%-40s %18s %22s\n' "1-pass session, 200 runs each" "mean" \
  "median of rounds"
start_up "trivial C program" "$work/trivial"
start_up "empty program with Quillora's libraries" "$work/same_libraries"
start_up "Quillora" "$program"
echo "budget: Quillora at most 2.5 x the trivial C program"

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
