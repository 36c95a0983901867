#!/usr/bin/env bash
# ./run said "rebuilding Quillora after changes to its sources" at every run
# after the first: the manual page's target was out of date at every build,
# so ninja always had work to do. This runs ./run (the path in $1) twice in a
# copy of its source folder, in a temporary folder, without a terminal and
# with the README's session on standard input: the first run builds and says
# so; the second, with nothing to rebuild, must write nothing on standard
# error and the same dialogue on standard output.
set -euo pipefail

source_dir=$(cd "$(dirname "$1")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.bash"

# The sources as git has them, with changes not yet committed, and git's
# history, so that the manual takes its date from the last commit; a folder
# without git is copied whole but for its builds.
copy=$work/quillora
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git clone -q --no-local --no-hardlinks "$source_dir" "$copy"
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -t "$copy" 2>/dev/null || true)
else
  mkdir "$copy"
  (cd "$source_dir" && tar -c --exclude=./build .) | tar -x -C "$copy"
fi
rm -rf "$copy/build"

session=$'Lena\n70\nj\ne\n'
# run N: the Nth ./run, its output in $work/output-N and errors-N.
run() {
  local status=0
  "$copy/run" <<<"$session" >"$work/output-$1" 2>"$work/errors-$1" ||
    status=$?
  [ "$status" -eq 0 ] || fail "./run $1 ended with status $status:
$(<"$work/errors-$1")"
}

run 1
grep -q 'building Quillora in build/release for the first time' \
  "$work/errors-1" || fail "the first ./run did not say that it builds:
$(<"$work/errors-1")"
grep -q 'Thank you for using our software' "$work/output-1" ||
  fail "the first ./run did not hold the dialogue:
$(<"$work/output-1")"
run 2
[ ! -s "$work/errors-2" ] || fail "the second ./run, with nothing to rebuild,
wrote on standard error:
$(<"$work/errors-2")"
cmp -s "$work/output-1" "$work/output-2" ||
  fail "the second ./run's dialogue differs from the first's"

finish "the second ./run printed only the dialogue"
