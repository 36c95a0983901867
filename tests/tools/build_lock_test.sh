#!/usr/bin/env bash
# Runs the build lock of tools/build-lock.bash (the path in $1) in a
# temporary folder, with scripts that take it in turn. The scripts wait for
# each other through named pipes, not for a time; only a lock that is never
# let go, or a word that never comes, is given up on after a minute, so that
# such a fault fails the case instead of hanging the run.
set -euo pipefail

library=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "$0")/checks.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# compare WHAT EXPECTED ACTUAL
compare() {
  if [ "$2" != "$3" ]; then
    printf 'FAILED: %s\n--- expected:\n%s\n--- actual:\n%s\n---\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

# script COMMANDS: runs the commands in a bash that has sourced the library,
# and stops them after a minute.
script() {
  timeout 60 bash -c 'set -euo pipefail; source "$0"; eval "$1"' "$library" "$1"
}

# held NAME: "held" when some process holds build/NAME's lock, else "free".
held() {
  if flock -n "build/$1.lock" true; then echo free; else echo held; fi
}
export -f held

# The scripts say "locked" when they hold the lock, and wait for a line on
# "go". Both are kept open here for reading and writing, so that neither
# side blocks on opening them if the other has failed.
mkfifo locked go errors
exec 4<>locked 5<>go

# waits for a script to say "locked".
wait_locked() {
  if ! read -t 60 -r _ <&4; then
    echo "FAILED: no script took the lock within a minute"
    failures=$((failures + 1))
  fi
}

# A script that holds the lock until told to go on.
script '
  lock_build release
  echo >locked
  read -r _ <go' &
holder=$!
wait_locked
compare "the holder's lock" held "$(held release)"

# A second script says on standard error that it waits, and waits.
script '
  lock_build release
  echo "built"' >second.out 2>errors &
second=$!
exec 3<errors
read -t 60 -r said <&3 || said="(nothing within a minute)"
compare "what the second script says while it waits" \
  "Waiting for another run to finish with build/release ..." "$said"
compare "the second script's output while it waits" "" "$(<second.out)"
echo >&5
wait "$holder" || true
wait "$second" || true
compare "the second script's output once the first has ended" built \
  "$(<second.out)"
compare "the rest of the second script's standard error" "" "$(cat <&3)"
exec 3<&-
compare "the lock once both have ended" free "$(held release)"

# A script takes a lock it holds again without waiting for itself, holds
# other folders' locks beside it, and lets go of each on its own.
: >states
script '
  lock_build release
  lock_build release
  lock_build fuzz
  echo "release $(held release), fuzz $(held fuzz)" >states
  unlock_build release
  echo "release $(held release), fuzz $(held fuzz)" >>states' 2>errors.txt ||
  true
compare "the locks taken again and let go of" \
  "release held, fuzz held
release free, fuzz held" "$(<states)"
compare "what a script says that waits for nobody" "" "$(<errors.txt)"

# A program that the script execs after unlock_build does not hold the lock
# (./run execs the dialogue), but one it execs while holding the lock does.
for unlock in yes no; do
  script "
    lock_build release
    [ $unlock = no ] || unlock_build release
    exec bash -c 'echo >locked; read -r _ <go'" &
  program=$!
  wait_locked
  state=$(held release)
  echo >&5
  wait "$program" || true
  expected=held
  [ "$unlock" = no ] || expected=free
  compare "the lock while the exec'd program runs (unlock: $unlock)" \
    "$expected" "$state"
done

# Without flock, the scripts build without a lock and say nothing of it.
mkdir bare
ln -s "$(command -v mkdir)" bare/mkdir
(
  PATH=$work/bare
  source "$library"
  lock_build release
) 2>errors.txt || true
compare "what is said without flock" "" "$(<errors.txt)"

finish "every case passed"
