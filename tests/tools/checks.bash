# What the tests of the tools share, sourced by each after it has set `bin`,
# the folder of its made-up system's commands:
#   fail WHAT...     counts a check that failed, and says which
#   stub NAME BODY   a command of the made-up system, a bash script in $bin
#   finish PASSED    ends the test: with status 1 and the count of failed
#                    checks, or with PASSED said
failures=0

fail() {
  printf 'FAILED: %s\n' "$*"
  failures=$((failures + 1))
}

stub() {
  printf '#!%s\n%s\n' "$BASH" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}

finish() {
  local test_name
  test_name=$(basename "$0" .sh)
  if [ "$failures" -gt 0 ]; then
    echo "$test_name: $failures checks failed"
    exit 1
  fi
  echo "$test_name: $1"
}
