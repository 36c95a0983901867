#!/usr/bin/env bash
# The session benchmark: times the release build of the working tree against
# the release build of an earlier revision (built in a temporary git
# worktree), on scripted sessions read from files with the dialogue going to
# /dev/null, and prints each figure next to its budget. Times are CPU seconds
# (user plus system, which a busy machine disturbs less than wall time) from
# hyperfine; peak memory is GNU time's maximum resident set size; a count of
# instructions, which no load on the machine changes, is callgrind's. Three
# yardsticks show what the work itself costs: the dialogue written as plainly
# as C++ allows, with the same bytes out (bench/plain_loop.cpp), an empty
# program linked with Quillora's libraries (bench/same_libraries.cpp) and a
# std::getline echo of a line (bench/getline_echo.cpp). It takes a few
# minutes.
#
# Usage: bench/session.sh [REVISION]   (default: main, its last commit)
set -euo pipefail
cd "$(dirname "$0")/.."

revision=${1:-main}
# hyperfine does not measure memory: GNU time (package time) does.
tools/install-packages cmake ninja-build g++ libicu-dev hyperfine time \
  valgrind
source tools/build-lock.bash
# Held to the end: a build beside the benchmark would replace the program
# it times.
lock_build release
cmake --preset release >&2
cmake --build --preset release >&2
current=build/release/quillora

work=$(mktemp -d)
trap 'git worktree remove --force "$work/baseline" >/dev/null 2>&1 || true
      rm -rf "$work"' EXIT
git worktree add --detach "$work/baseline" "$revision" >&2
(cd "$work/baseline" && cmake --preset release && cmake --build --preset release) >&2
baseline=$work/baseline/build/release/quillora
"${CXX:-c++}" -std=c++20 -O2 -o "$work/plain_loop" bench/plain_loop.cpp
"${CXX:-c++}" -std=c++20 -O2 -o "$work/getline_echo" bench/getline_echo.cpp
"${CXX:-c++}" -O2 -o "$work/same_libraries" bench/same_libraries.cpp \
  -Wl,--no-as-needed -licuuc

# session PASSES: a session of that many menu passes (j, then c; e at last).
# Its answers start 9 bytes in and are 2 bytes each, so that they straddle
# the ends of the program's reads (64 KiB each) instead of filling them.
session() {
  awk -v passes="$1" 'BEGIN {
    printf "Alena\n70\n"
    for (i = 1; i < passes; i++) printf "j\nc\n"
    printf "j\ne\n"
  }'
}
# repeat COUNT CHARACTER
repeat() { head -c "$1" /dev/zero | tr '\0' "$2"; }

session 1 >"$work/one_pass"
session 1000000 >"$work/passes"
digits=10000000
{ printf 'Lena\n1'; repeat $((digits - 1)) 0; printf '\ne\ne\n'; } >"$work/weight"
name_size=$((256 * 1024 * 1024))
{ repeat "$name_size" x; printf '\n70\ne\ne\n'; } >"$work/name"

# cpu RUNS INPUT PROGRAM...: each program's CPU seconds on INPUT, one a line,
# in order: the median of five rounds, each hyperfine's mean of RUNS runs of
# every program in turn, so that a machine that speeds up or slows down
# meanwhile weighs on all of them alike.
cpu() {
  local runs=$1 input=$2 commands=() program round row
  shift 2
  for program in "$@"; do commands+=("$program < $input"); done
  for round in 1 2 3 4 5; do
    hyperfine --runs "$runs" --warmup 1 --style none \
      --export-csv "$work/round$round.csv" "${commands[@]}" >/dev/null
  done
  for ((row = 2; row <= $# + 1; row++)); do
    awk -F, -v row="$row" 'FNR == row { print $5 + $6 }' "$work"/round?.csv |
      sort -g | sed -n 3p
  done
}

# instructions INPUT PROGRAM: the instructions the program runs on INPUT.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" <"$1" \
    2>&1 >/dev/null | awk '/ refs:/ { gsub(",", "", $NF); print $NF }'
}

# peak INPUT PROGRAM: the program's peak resident set size on INPUT, in KiB.
peak() {
  for _ in 1 2 3; do
    /usr/bin/time -f %M "$2" <"$1" 2>&1 >/dev/null | tail -n 1
  done | sort -n | sed -n 2p
}

# line LABEL VALUE BASELINE BUDGET CONDITION: a row of the table, with the
# ratio to the baseline and whether the awk CONDITION on v (the value) holds.
line() {
  awk -v label="$1" -v v="$2" -v b="$3" -v budget="$4" "BEGIN {
    printf \"%-34s %12.4g %12.4g %7.2f x  %-24s %s\n\", label, v, b,
      v / b, budget, (($5) ? \"ok\" : \"MISSED\")
  }"
}

echo "Quillora session benchmark: $(git rev-parse --short HEAD) (working" \
  "tree) against $revision ($(git rev-parse --short "$revision")), $(nproc)" \
  "cores, load $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-34s %12s %12s %9s  %s\n' "" current baseline ratio budget

# The plain loop is a yardstick only where it says what Quillora says.
"$current" <"$work/passes" | cmp -s - <("$work/plain_loop" <"$work/passes") ||
  { echo "session.sh: the plain loop's output differs from Quillora's" >&2; exit 1; }
mapfile -t t < <(cpu 3 "$work/passes" "$current" "$baseline" \
  "$work/plain_loop")
line "1,000,000 passes: CPU s" "${t[0]}" "${t[1]}" "<= the plain loop" \
  "v <= ${t[2]}"
line "  the plain loop" "${t[2]}" "${t[2]}" "" 1
mapfile -t n < <(for program in "$current" "$baseline" "$work/plain_loop"; do
  instructions "$work/passes" "$program"
done)
line "  instructions" "${n[0]}" "${n[1]}" "<= the plain loop's" \
  "v <= ${n[2]}"
line "  the plain loop's instructions" "${n[2]}" "${n[2]}" "" 1
passes_kib=$(peak "$work/passes" "$current")
one_pass_kib=$(peak "$work/one_pass" "$current")
line "  peak RSS, KiB" "$passes_kib" "$(peak "$work/passes" "$baseline")" \
  "<= 1 pass + 1024" "v <= $one_pass_kib + 1024"

mapfile -t t < <(cpu 50 "$work/one_pass" "$current" "$baseline" \
  "$work/same_libraries")
line "Start-up (1 pass): CPU s" "${t[0]}" "${t[1]}" \
  "<= 1.25 x empty program" "v <= 1.25 * ${t[2]}"
line "  empty program, same libraries" "${t[2]}" "${t[2]}" "" 1

mapfile -t t < <(cpu 3 "$work/weight" "$current" "$baseline")
line "10^7-digit weight: CPU s" "${t[0]}" "${t[1]}" "< 0.1 s" "v < 0.1"

mapfile -t t < <(cpu 1 "$work/name" "$current" "$baseline" \
  "$work/getline_echo")
line "256 MiB name: CPU s" "${t[0]}" "${t[1]}" "<= getline echo" \
  "v <= ${t[2]}"
line "  std::getline echo" "${t[2]}" "${t[2]}" "" 1
line "  peak RSS, KiB" "$(peak "$work/name" "$current")" \
  "$(peak "$work/name" "$baseline")" "<= 2.25 x the line" \
  "v * 1024 <= 2.25 * $name_size"
