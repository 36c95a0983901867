#!/usr/bin/env bash
# The session benchmark: times the release build of Quillora on scripted
# sessions read from files, with the dialogue going to /dev/null, against
# yardsticks run in alternating rounds with it, and prints each figure next
# to its budget. It builds what it needs and takes about a minute.
#
# - 1,000,000 menu passes (name Lena, weight 70, then j and c, and j and e at
#   the end) against bench/render_loop.cpp, a hand-written loop that matches
#   the answer and renders the figure on every pass, and bench/reference_loop.c,
#   which writes the same fixed text with no matching and no arithmetic. All
#   three must write the very same bytes; the script checks that first.
# - The peak RSS of that session against that of a 1-pass session.
# - Start-up: the 1-pass session against a trivial C program (bench/trivial.c),
#   and an empty program linked with Quillora's libraries
#   (bench/same_libraries.cpp) to show what loading them alone costs.
# - A 10,000,000-digit weight, echoed.
# - A 256 MiB name against bench/getline_echo.cpp, which reads the same line
#   with std::getline and writes it back.
#
# Figures are medians over the rounds. Budgets are judged on wall time; CPU
# time (user plus system) is shown beside it, since on a busy machine wall
# time also counts the waits for a free core.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-packages cmake ninja-build g++ libicu-dev
source tools/build-lock.bash
# Held to the end: a build beside the benchmark would replace the program
# it times.
lock_build release
{ [ -f build/release/build.ninja ] || cmake --preset release; } >&2
cmake --build --preset release >&2
program=build/release/quillora

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in measure trivial reference_loop; do
  "${CC:-cc}" -O2 -o "$work/$tool" "bench/$tool.c"
done
for tool in render_loop getline_echo; do
  "${CXX:-c++}" -std=c++20 -O2 -o "$work/$tool" "bench/$tool.cpp"
done
"${CXX:-c++}" -O2 -o "$work/same_libraries" bench/same_libraries.cpp \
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

# Prints "ok" when the arithmetic condition $1 holds, else "MISSED".
verdict() {
  awk "BEGIN { print ($1) ? \"ok\" : \"MISSED\" }"
}

# Runs bench/measure with the arguments given and sets the arrays wall, cpu
# and rss (KiB) from its lines, one element per program, in order.
measure() {
  wall=() cpu=() rss=()
  local w c r
  while read -r w c r; do
    wall+=("$w") cpu+=("$c") rss+=("$r")
  done < <("$work/measure" "$@")
}

# Prints a line of figures for the program named $1 from element $2.
figures() {
  printf '  %-42s %9.4f %9.4f %9d KiB\n' "$1" "${wall[$2]}" "${cpu[$2]}" \
    "${rss[$2]}"
}

echo "Quillora session benchmark: $(nproc) cores, load average" \
  "$(cut -d ' ' -f 1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
printf '\n  %-42s %9s %9s %13s\n' "" "wall (s)" "CPU (s)" "peak RSS"

session 1 > "$work/session1"
session 1000000 > "$work/passes"
for yardstick in render_loop reference_loop; do
  cmp -s <("$work/$yardstick" < "$work/passes") <("$program" < "$work/passes") ||
    { echo "$yardstick does not write Quillora's bytes" >&2; exit 1; }
done
echo "1,000,000 passes, 11 rounds (the three write the same bytes)"
measure 11 "$work/passes" "$program" -- "$work/passes" "$work/render_loop" \
  -- "$work/passes" "$work/reference_loop"
figures Quillora 0
figures "loop rendering every pass (render_loop.cpp)" 1
figures "fixed text (reference_loop.c)" 2
passes_rss=${rss[0]}
ratio=$(calc "${wall[1]} / ${wall[0]}")
printf '  speed against render_loop: %.2f x, by CPU %.2f x (budget >= 1.5 x): %s\n' \
  "$ratio" "$(calc "${cpu[1]} / ${cpu[0]}")" "$(verdict "$ratio >= 1.5")"
ratio=$(calc "${wall[2]} / ${wall[0]}")
printf '  speed against reference_loop: %.2f x, by CPU %.2f x (budget >= 0.8 x): %s\n' \
  "$ratio" "$(calc "${cpu[2]} / ${cpu[0]}")" "$(verdict "$ratio >= 0.8")"

echo
echo "Start-up: a 1-pass session, 201 rounds"
measure 201 "$work/session1" "$work/trivial" -- "$work/session1" \
  "$work/same_libraries" -- "$work/session1" "$program"
figures "trivial C program (trivial.c)" 0
figures "empty program, Quillora's libraries" 1
figures Quillora 2
ratio=$(calc "${wall[2]} / ${wall[0]}")
printf '  Quillora against trivial.c: %.2f x, by CPU %.2f x (budget <= 2.5 x): %s\n' \
  "$ratio" "$(calc "${cpu[2]} / ${cpu[0]}")" "$(verdict "$ratio <= 2.5")"
growth=$((passes_rss - rss[2]))
printf '  peak RSS of 1,000,000 passes minus 1 pass: %d KiB (budget <= 1024 KiB): %s\n' \
  "$growth" "$(verdict "$growth <= 1024")"

echo
digits=10000000
{ printf 'Lena\n1'; repeat $((digits - 1)) 0; printf '\ne\ne\n'; } > "$work/weight"
echo "A 10,000,000-digit weight, echoed, 11 rounds"
measure 11 "$work/weight" "$program"
figures Quillora 0
printf '  wall %.3f s (budget < 0.1 s): %s; peak RSS %.2f x the digits (budget <= 3 x): %s\n' \
  "${wall[0]}" "$(verdict "${wall[0]} < 0.1")" \
  "$(calc "${rss[0]} * 1024 / $digits")" \
  "$(verdict "${rss[0]} * 1024 <= 3 * $digits")"

echo
size=$((256 * 1024 * 1024))
{ repeat "$size" x; printf '\n70\ne\ne\n'; } > "$work/name"
echo "A 256 MiB name, 5 rounds"
measure 5 "$work/name" "$program" -- "$work/name" "$work/getline_echo"
figures Quillora 0
figures "std::getline echo (getline_echo.cpp)" 1
ratio=$(calc "${wall[0]} / ${wall[1]}")
printf '  time against the echo: %.2f x, by CPU %.2f x (budget <= 1 x): %s\n' \
  "$ratio" "$(calc "${cpu[0]} / ${cpu[1]}")" "$(verdict "$ratio <= 1")"
ratio=$(calc "${rss[0]} * 1024 / $size")
printf '  peak RSS %.2f x the line (budget <= 1.25 x): %s\n' "$ratio" \
  "$(verdict "$ratio <= 1.25")"
