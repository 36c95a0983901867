#!/usr/bin/env bash
# Runs tools/install-packages (the path in $1) in made-up systems: its PATH
# holds only stub commands (id, dpkg-query, apt-get, sudo and the build's
# tools) in a temporary folder, so nothing is really installed. Each case
# checks the exit status, what is said on standard error, and the commands
# that sudo and apt-get were given.
set -euo pipefail

script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
log=$work/log
failures=0

# stub NAME BODY: a command of the made-up system.
stub() {
  printf '#!%s\n%s\n' "$BASH" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}

# system PART...: a fresh made-up system with only `id` and `env`, and what
# each PART adds:
#   uid=N           id -u gives N (1000 without this)
#   dpkg='PKG ...'  dpkg-query and apt-get, with these packages installed
#   apt-fails       apt-get fails, as without a network
#   sudo            sudo runs the command
#   sudo-refuses    sudo refuses, as for a user not in sudoers
#   cmake=VERSION ninja c++ icu
#                   the build's tools, installed without dpkg
system() {
  rm -rf "$bin" "$work/installed"
  mkdir "$bin" "$work/installed"
  : >"$log"
  ln -s "$(command -v env)" "$bin/env"
  stub id 'echo 1000'
  local part package
  for part in "$@"; do
    case $part in
      uid=*) stub id "echo ${part#uid=}" ;;
      dpkg=*)
        for package in ${part#dpkg=}; do
          : >"$work/installed/$package"
        done
        stub dpkg-query "package=\${!#}
if [ -e '$work/installed/'\"\$package\" ]; then
  printf 'install ok installed'
else
  echo \"dpkg-query: no packages found matching \$package\" >&2
  exit 1
fi"
        stub apt-get "echo \"apt-get \$* (DEBIAN_FRONTEND=\$DEBIAN_FRONTEND)\" >>'$log'"
        ;;
      apt-fails)
        stub apt-get "echo \"apt-get \$*\" >>'$log'
echo 'E: Could not resolve deb.debian.org' >&2
exit 100"
        ;;
      sudo) stub sudo "echo \"sudo \$*\" >>'$log'; exec \"\$@\"" ;;
      sudo-refuses)
        stub sudo "echo \"sudo \$*\" >>'$log'
echo 'alice is not in the sudoers file.' >&2
exit 1"
        ;;
      cmake=*)
        stub cmake "printf 'cmake version %s\n\nCMake suite maintained and supported by Kitware.\n' '${part#cmake=}'"
        ;;
      ninja | c++) stub "$part" 'exit 0' ;;
      icu) stub pkg-config '[ "$*" = "--exists icu-uc >= 72" ]' ;;
      *) echo "install_packages_test: no such system part: $part" >&2; exit 2 ;;
    esac
  done
}

# compare WHAT EXPECTED ACTUAL
compare() {
  if [ "$2" != "$3" ]; then
    printf 'FAILED: %s\n--- expected:\n%s\n--- actual:\n%s\n---\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

# expect CASE STATUS ERRORS COMMANDS PACKAGE...: runs the script with the
# packages, in nothing but the made-up system, and checks what it did.
expect() {
  local name=$1 status=$2 errors=$3 commands=$4 actual=0
  shift 4
  env -i PATH="$bin" "$BASH" "$script" "$@" >"$work/output" \
    2>"$work/errors" || actual=$?
  compare "$name: status" "$status" "$actual"
  compare "$name: standard error" "$errors" "$(<"$work/errors")"
  compare "$name: standard output" "" "$(<"$work/output")"
  compare "$name: commands" "$commands" "$(<"$log")"
}

build=(cmake ninja-build g++ libicu-dev)
update='apt-get update -qq (DEBIAN_FRONTEND=noninteractive)'
install='apt-get install -y -qq --no-install-recommends'

system dpkg=
expect "a user with neither root nor sudo" 1 \
  "install-packages: these Debian packages are needed and not installed: cmake ninja-build g++ libicu-dev
Installing them needs root, and sudo is not available. As root, run:
  apt-get update && apt-get install cmake ninja-build g++ libicu-dev
then try again." \
  "" "${build[@]}"

system 'dpkg=cmake g++'
expect "the same user with some of them installed" 1 \
  "install-packages: these Debian packages are needed and not installed: ninja-build libicu-dev
Installing them needs root, and sudo is not available. As root, run:
  apt-get update && apt-get install ninja-build libicu-dev
then try again." \
  "" "${build[@]}"

system 'dpkg=cmake ninja-build g++ libicu-dev'
expect "the same user with all of them installed" 0 "" "" "${build[@]}"

system dpkg= cmake=3.25.1 ninja c++ icu
expect "the tools installed without dpkg" 0 "" "" "${build[@]}"

system cmake=3.31.6 ninja c++ icu
expect "the tools on a system without apt" 0 "" "" "${build[@]}"

system cmake=3.18.4 c++ icu
expect "an old CMake and no Ninja on a system without apt" 1 \
  "install-packages: these are needed and were not found:
  CMake 3.25 or later (the cmake command)
  Ninja (the ninja command)
Install them with your system's package manager, then try again." \
  "" "${build[@]}"

system
expect "nothing on a system without apt" 1 \
  "install-packages: these are needed and were not found:
  CMake 3.25 or later (the cmake command)
  Ninja (the ninja command)
  a C++20 compiler (c++, g++ or clang++)
  ICU 72 or later with its development files, found by pkg-config as icu-uc
  what the Debian package locales provides
Install them with your system's package manager, then try again." \
  "" "${build[@]}" locales

system uid=0 'dpkg=cmake g++'
expect "root" 0 "Installing ninja-build libicu-dev ..." \
  "$update
$install ninja-build libicu-dev (DEBIAN_FRONTEND=noninteractive)" \
  "${build[@]}"

system 'dpkg=cmake g++' sudo
expect "a user with sudo" 0 "Installing ninja-build libicu-dev ..." \
  "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$update
sudo env DEBIAN_FRONTEND=noninteractive $install ninja-build libicu-dev
$install ninja-build libicu-dev (DEBIAN_FRONTEND=noninteractive)" \
  "${build[@]}"

system 'dpkg=cmake g++' sudo-refuses
expect "a user whom sudo refuses" 1 \
  "Installing ninja-build libicu-dev ...
alice is not in the sudoers file.
install-packages: these Debian packages are needed and not installed: ninja-build libicu-dev
Installing them did not work (the messages above say why). As root, run:
  apt-get update && apt-get install ninja-build libicu-dev
then try again." \
  "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq" \
  "${build[@]}"

system uid=0 dpkg= apt-fails
expect "root without a network" 1 \
  "Installing cmake ...
E: Could not resolve deb.debian.org
install-packages: these Debian packages are needed and not installed: cmake
Installing them did not work (the messages above say why). As root, run:
  apt-get update && apt-get install cmake
then try again." \
  "apt-get update -qq" \
  cmake

if [ "$failures" -gt 0 ]; then
  echo "install_packages_test: $failures checks failed"
  exit 1
fi
echo "install_packages_test: every case passed"
