#!/usr/bin/env bash
# The session benchmark: measures the release build of the working tree, a
# yardstick and the release build of an earlier revision (built in a
# temporary git worktree) side by side on scripted sessions read from files,
# the dialogue going to /dev/null, and prints each figure beside its budget.
# Times are CPU seconds (user plus system, which a busy machine disturbs less
# than wall time) from hyperfine; instructions, which no load on the machine
# changes, are callgrind's; peak memory is GNU time's maximum resident set
# size. The yardsticks: the plainest loop that writes the same bytes
# (bench/plainest_loop.cpp), an empty program linked with Quillora's
# libraries (bench/same_libraries.cpp) and a std::getline echo of a long line
# (bench/getline_echo.cpp). It takes a few minutes.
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
"${CXX:-c++}" -std=c++20 -O2 -o "$work/plainest_loop" bench/plainest_loop.cpp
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
{ printf 1; repeat 9999999 0; printf '\n'; } >"$work/digits"
{ printf 'Lena\n'; cat "$work/digits"; printf 'e\ne\n'; } >"$work/weight"
name_size=$((256 * 1024 * 1024))
{ repeat "$name_size" x; printf '\n70\ne\ne\n'; } >"$work/name"

# The plainest loop is a yardstick only where it says what Quillora says.
for input in one_pass passes; do
  "$current" <"$work/$input" |
    cmp -s - <("$work/plainest_loop" <"$work/$input") ||
    { echo "session.sh: the plainest loop's output differs" >&2; exit 1; }
done

# measure RUNS INPUT YARDSTICK YARDSTICK_INPUT: sets t (CPU seconds), n
# (instructions) and m (peak KiB) of Quillora and the baseline on INPUT and
# of the yardstick on its own, in the order Quillora, yardstick, baseline: t
# the median of five rounds of hyperfine's mean of RUNS runs of each in turn
# (so that a machine's drift weighs on all alike), m that of three runs.
measure() {
  local runs=$1 programs=("$current" "$3" "$baseline")
  local inputs=("$work/$2" "$work/$4" "$work/$2") commands=() i round
  for i in 0 1 2; do commands+=("${programs[i]} < ${inputs[i]}"); done
  for round in 1 2 3 4 5; do
    hyperfine --runs "$runs" --warmup 1 --style none \
      --export-csv "$work/round$round.csv" "${commands[@]}" >/dev/null
  done
  t=() n=() m=()
  for i in 0 1 2; do
    t+=("$(awk -F, -v row=$((i + 2)) 'FNR == row { print $5 + $6 }' \
      "$work"/round?.csv | sort -g | sed -n 3p)")
    n+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
      "${programs[i]}" <"${inputs[i]}" 2>&1 >/dev/null |
      awk '/ refs:/ { gsub(",", "", $NF); print $NF }')")
    m+=("$(for round in 1 2 3; do
      /usr/bin/time -f %M "${programs[i]}" <"${inputs[i]}" 2>&1 >/dev/null |
        tail -n 1
    done | sort -n | sed -n 2p)")
  done
}

# row LABEL VALUES BUDGET CONDITION: a row of the table, with Quillora's
# ratio to the yardstick and whether the awk CONDITION on q, y and b (the
# values of Quillora, the yardstick and the baseline) holds.
row() {
  local -n values=$2
  awk -v label="$1" -v q="${values[0]}" -v y="${values[1]}" \
    -v b="${values[2]}" -v budget="$3" "
    function f(x) { return sprintf(x == int(x) ? \"%.0f\" : \"%.4g\", x) }
    BEGIN { printf \"  %-15s %12s %12s %12s %6.2f x  %-27s %s\n\", label,
      f(q), f(y), f(b), q / y, budget, (($4) ? \"ok\" : \"MISSED\") }"
}

echo "Quillora session benchmark: $(git rev-parse --short HEAD) (working" \
  "tree) against $revision ($(git rev-parse --short "$revision")), $(nproc)" \
  "cores, load $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-17s %12s %12s %12s %8s  %s\n' "" Quillora yardstick \
  "$(git rev-parse --short "$revision")" "Q / y" budget

echo "1,000,000 passes; the yardstick: the plainest loop"
measure 3 passes "$work/plainest_loop" passes
row "CPU s" t "<= the yardstick" "q <= y"
row instructions n "<= the yardstick" "q <= y"
one_pass=$(/usr/bin/time -f %M "$current" <"$work/one_pass" 2>&1 >/dev/null)
row "peak RSS, KiB" m "<= 1 pass + 1024" "q <= $one_pass + 1024"

echo "Start-up (1 pass); the yardstick: an empty program, same libraries"
measure 50 one_pass "$work/same_libraries" one_pass
row "CPU s" t "<= 1.25 x the yardstick" "q <= 1.25 * y"
row instructions n "" 1

echo "10^7-digit weight; the yardstick: a std::getline echo of its line"
measure 3 weight "$work/getline_echo" digits
row "CPU s" t "<= the yardstick" "q <= y"
row instructions n "<= 1.5 x the yardstick" "q <= 1.5 * y"
row "peak RSS, KiB" m "<= the baseline" "q <= b"

echo "256 MiB name; the yardstick: a std::getline echo of it"
measure 1 name "$work/getline_echo" name
row "CPU s" t "<= the yardstick" "q <= y"
row instructions n "<= 1.5 x the yardstick" "q <= 1.5 * y"
row "peak RSS, KiB" m "<= the baseline, 2.25 x line" \
  "q <= b && q * 1024 <= 2.25 * $name_size"
