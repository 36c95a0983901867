# Sourced, not run, by the scripts that build (./run, ./check,
# tools/check-package, bench/*.sh), from the repository's root.
#
# lock_build NAME locks the build folder build/NAME (flock(1), on the file
# build/NAME.lock), so that two runs started at once take turns instead of
# configuring and building it together, which fails with misleading CMake
# errors; while another run holds the lock, it says so on standard error and
# waits. The lock is held until the script and the children that inherit it
# have ended, or until unlock_build NAME, which a script must call before it
# execs a long-running program. Taking a lock already held does nothing.
# Without flock, or in a bash older than 4.1, the build goes on unlocked.

lock_build() {
  local variable=build_lock_fd_${1//[^A-Za-z0-9]/_} fd
  [ -z "${!variable:-}" ] || return 0
  command -v flock >/dev/null || return 0
  ((BASH_VERSINFO[0] * 100 + BASH_VERSINFO[1] >= 401)) || return 0
  mkdir -p build
  exec {fd}>>"build/$1.lock"
  if ! flock -n "$fd"; then
    echo "Waiting for another run to finish with build/$1 ..." >&2
    flock "$fd"
  fi
  printf -v "$variable" %s "$fd"
}

unlock_build() {
  local variable=build_lock_fd_${1//[^A-Za-z0-9]/_}
  local fd=${!variable:-}
  [ -n "$fd" ] || return 0
  exec {fd}>&-
  printf -v "$variable" %s ""
}
