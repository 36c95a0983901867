#!/usr/bin/env bash
# Runs tools/install-packages (the path in $1) in made-up systems: its PATH
# holds only stub commands (id, dpkg-query, apt-get, sudo and the build's
# tools) in a temporary folder, so nothing is really installed. Each case
# checks the exit status, what is said on standard error, and the commands
# that sudo and apt-get were given. The stub apt-get chatters as the real one
# does, on both streams, so a case sees whether that chatter reaches the
# user.
set -euo pipefail

script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
log=$work/log
source "$(dirname "$0")/checks.bash"

# system PART...: a fresh made-up system with only `id` and `env`, and what
# each PART adds:
#   uid=N           id -u gives N (1000 without this)
#   dpkg='PKG ...'  dpkg-query and apt-get, with these packages installed
#   apt-fails       apt-get fails, as without a network
#   sudo            sudo runs the command without asking for a password
#   sudo-refuses    sudo refuses, as for a user not in sudoers: asking for a
#                   password with -n, and turning it down without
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
        stub apt-get "echo \"apt-get \$* (DEBIAN_FRONTEND=\$DEBIAN_FRONTEND)\" >>'$log'
echo 'Selecting previously unselected package cmake.'
echo 'debconf: delaying package configuration, since apt-utils is not installed' >&2"
        ;;
      apt-fails)
        stub apt-get "echo \"apt-get \$*\" >>'$log'
echo 'E: Could not resolve deb.debian.org' >&2
exit 100"
        ;;
      sudo)
        stub sudo "echo \"sudo \$*\" >>'$log'
[ \"\$1\" != -n ] || shift
\"\$@\""
        ;;
      sudo-refuses)
        stub sudo "echo \"sudo \$*\" >>'$log'
if [ \"\$1\" = -n ]; then
  echo 'sudo: a password is required' >&2
else
  echo 'alice is not in the sudoers file.' >&2
fi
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
# packages, in nothing but the made-up system and with no terminal, and
# checks what it did.
expect() {
  local name=$1 status=$2 errors=$3 commands=$4 actual=0
  shift 4
  env -i PATH="$bin" "$BASH" "$script" "$@" </dev/null >"$work/output" \
    2>"$work/errors" || actual=$?
  compare "$name: status" "$status" "$actual"
  compare "$name: standard error" "$errors" "$(<"$work/errors")"
  compare "$name: standard output" "" "$(<"$work/output")"
  compare "$name: commands" "$commands" "$(<"$log")"
}

build=(cmake ninja-build g++ libicu-dev)
apt='apt-get -o DPkg::Lock::Timeout=600'
update="$apt update -qq (DEBIAN_FRONTEND=noninteractive)"
install="$apt install -y -qq --no-install-recommends"

system dpkg=
expect "a user with neither root nor sudo" 1 \
  "install-packages: these Debian packages are needed and not installed: cmake ninja-build g++ libicu-dev
Installing them needs root or sudo rights, and sudo is not installed. As root, run:
  apt-get update && apt-get install cmake ninja-build g++ libicu-dev
then try again." \
  "" "${build[@]}"

system dpkg=
expect "the same user, with packages named more than once" 1 \
  "install-packages: these Debian packages are needed and not installed: cmake ninja-build g++ libicu-dev
Installing them needs root or sudo rights, and sudo is not installed. As root, run:
  apt-get update && apt-get install cmake ninja-build g++ libicu-dev
then try again." \
  "" "${build[@]}" cmake libicu-dev cmake

system 'dpkg=cmake g++'
expect "the same user with some of them installed" 1 \
  "install-packages: these Debian packages are needed and not installed: ninja-build libicu-dev
Installing them needs root or sudo rights, and sudo is not installed. As root, run:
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

installing="install-packages: installing ninja-build libicu-dev and what they need with apt-get; this can take a few minutes ..."

system uid=0 'dpkg=cmake g++'
expect "root, apt-get's chatter kept back" 0 "$installing" \
  "$update
$install ninja-build libicu-dev (DEBIAN_FRONTEND=noninteractive)" \
  "${build[@]}"

system 'dpkg=cmake g++' sudo
expect "a user with sudo" 0 "$installing" \
  "sudo -n true
sudo -n env DEBIAN_FRONTEND=noninteractive $apt update -qq
$update
sudo -n env DEBIAN_FRONTEND=noninteractive $install ninja-build libicu-dev
$install ninja-build libicu-dev (DEBIAN_FRONTEND=noninteractive)" \
  "${build[@]}"

system 'dpkg=cmake g++' sudo-refuses
expect "a user whom sudo refuses, told so before anything is installed" 1 \
  "install-packages: these Debian packages are needed and not installed: ninja-build libicu-dev
Installing them needs root or sudo rights, and sudo cannot ask for a password without a terminal. As root, run:
  apt-get update && apt-get install ninja-build libicu-dev
then try again." \
  "sudo -n true" \
  "${build[@]}"

system uid=0 dpkg= apt-fails
expect "root without a network, shown apt-get's messages" 1 \
  "install-packages: installing cmake and what they need with apt-get; this can take a few minutes ...
E: Could not resolve deb.debian.org
install-packages: these Debian packages are needed and not installed: cmake
Installing them did not work (apt-get's messages above say why). As root, run:
  apt-get update && apt-get install cmake
then try again." \
  "$apt update -qq" \
  cmake

finish "every case passed"
