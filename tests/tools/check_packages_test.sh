#!/usr/bin/env bash
# Runs ./check (the path in $1) in made-up fresh systems, where nothing is
# installed: its PATH holds bash, dirname, nproc and env, and stubs of id,
# dpkg-query (which finds no package) and apt-get (which records what it is
# asked and installs nothing), in a temporary folder. For a user without
# root and without sudo, ./check must name in one list every package that
# any of its phases would install, and stop before any other phase runs. As
# root, it must ask apt-get for them all at once. What each phase would
# install is found by running, in the same system, each script in tools/
# that installs packages, and ./run: each says what it lacks, and stops.
set -euo pipefail

check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(dirname "$check")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
log=$work/log
source "$(dirname "$0")/checks.bash"

# system UID: a fresh made-up system, as the user UID.
system() {
  rm -rf "$bin"
  mkdir "$bin"
  : >"$log"
  local tool
  for tool in bash dirname nproc env; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
  done
  stub id "echo $1"
  stub dpkg-query 'echo "dpkg-query: no packages found matching ${!#}" >&2
exit 1'
  stub apt-get "echo \"apt-get \$*\" >>'$log'"
}

# run COMMAND...: runs it in the made-up system, with no terminal, its
# standard error in $work/errors; prints its status.
run() {
  local status=0
  env -i PATH="$bin" "$@" </dev/null >"$work/output" 2>"$work/errors" ||
    status=$?
  echo "$status"
}

# needed: the packages that the one message of install-packages in
# $work/errors names as needed.
needed() {
  sed -n 's/^install-packages: these Debian packages are needed and not installed: //p' \
    "$work/errors"
}

system 1000
status=$(run "$BASH" "$check")
[ "$status" -eq 1 ] || fail "./check as a user: status $status, not 1"
[ ! -s "$work/output" ] || fail "./check as a user wrote on standard output:
$(<"$work/output")"
[ "$(grep -c 'needed and not installed' "$work/errors")" -eq 1 ] ||
  fail "./check as a user did not name the packages in one list:
$(<"$work/errors")"
[ "$(grep '^== ' "$work/errors")" = '== packages ...' ] &&
  [[ $(tail -n 1 "$work/errors") == \
    'check: FAILED in the packages phase, after '* ]] ||
  fail "./check as a user did not stop at the packages phase:
$(<"$work/errors")"
[ ! -s "$log" ] || fail "./check as a user ran apt-get:
$(<"$log")"
read -ra listed <<<"$(needed)"
declare -A in_list=()
for package in "${listed[@]}"; do
  [ -z "${in_list[$package]:-}" ] || fail "./check names $package twice"
  in_list[$package]=yes
done

# Each script that installs packages, run alone, names only packages that
# ./check's list holds.
cd "$source_dir"
scripts=(run)
for script in tools/*; do
  [ ! -f "$script" ] || ! grep -q '^[^#]*tools/install-packages ' "$script" ||
    scripts+=("$script")
done
[ ${#scripts[@]} -gt 2 ] || fail "found no scripts that install packages"
for script in "${scripts[@]}"; do
  # With the arguments that ./check's phase gives it, if it runs one.
  read -ra arguments <<<"$(sed -n "s|^phase \"[^\"]*\" $script ||p" "$check")"
  status=$(run "$BASH" "$script" "${arguments[@]}")
  [ "$status" -eq 1 ] || fail "$script as a user: status $status, not 1"
  for package in $(needed); do
    [ -n "${in_list[$package]:-}" ] ||
      fail "$script needs $package, which ./check does not name"
  done
done

system 0
status=$(run "$BASH" "$check")
[ "$(grep -c ' install ' "$log")" -eq 1 ] &&
  grep -qF " install -y -qq --no-install-recommends ${listed[*]}" "$log" ||
  fail "./check as root did not ask apt-get for every package at once:
$(<"$log")"

finish "./check names all ${#listed[@]} packages at once"
