# Sourced, not run, by the scripts that build (./run, ./check,
# tools/check-package, bench/*.sh), from the repository's root.
#
# lock_build NAME takes an exclusive lock on the build folder build/NAME, so
# that two runs started at once (./run in two terminals, ./check beside
# ./run) take turns instead of configuring and building the same folder
# together, which fails with misleading CMake errors. While another run holds
# the lock it says so on standard error and waits. The lock is flock(1)'s, on
# the file build/NAME.lock, and is held until the script ends (its children
# inherit it, and the lock goes when the last of them has ended) or calls
# unlock_build NAME, which it must before it execs a long-running program.
# Taking a lock the script already holds does nothing. Where flock is missing
# (it is in util-linux, on every Debian system, but not on every other
# system), or bash is older than 4.1 (macOS's /bin/bash), the build goes on
# without a lock.

# The name of the variable that holds the descriptor of build/NAME's lock.
build_lock_variable() {
  echo "build_lock_fd_${1//[^A-Za-z0-9]/_}"
}

lock_build() {
  local name=$1 variable fd
  variable=$(build_lock_variable "$name")
  [ -z "${!variable:-}" ] || return 0
  command -v flock >/dev/null || return 0
  ((BASH_VERSINFO[0] * 100 + BASH_VERSINFO[1] >= 401)) || return 0
  mkdir -p build
  exec {fd}>>"build/$name.lock"
  if ! flock -n "$fd"; then
    echo "Waiting for another run to finish with build/$name ..." >&2
    flock "$fd"
  fi
  printf -v "$variable" %s "$fd"
}

unlock_build() {
  local variable fd
  variable=$(build_lock_variable "$1")
  fd=${!variable:-}
  [ -n "$fd" ] || return 0
  exec {fd}>&-
  printf -v "$variable" %s ""
}
