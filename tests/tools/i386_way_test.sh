#!/usr/bin/env bash
# The i386 tests failed before they ran on a kernel that cannot run 32-bit
# x86 programs: the toolchain file took the native way for granted, and
# the shell that execvp hands such a program to took it for a script. This
# runs the way's choice of cmake/cross/i386.cmake (the path in $1, with
# cmake/sanitizers.cmake beside it) with `cmake -P` in made-up machines: a
# stub i686-linux-gnu-gcc writes a program that runs on the machine, or one
# that it cannot run (an ELF header that the kernel refuses), and a stub
# qemu-i386-static runs either. Each row gives the way, the emulator and the
# sanitizers that the test presets' address,undefined comes to.
set -euo pipefail

toolchain=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sanitizers=$(dirname "$(dirname "$toolchain")")/sanitizers.cmake
cmake=$(command -v cmake)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
source "$(dirname "$0")/checks.bash"

cat >"$work/choose.cmake" <<CMAKE
cmake_minimum_required(VERSION 3.25)
include($toolchain)
include($sanitizers)
quillora_sanitizers(sanitizers address,undefined)
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
message("\${quillora_i386_way}|\${emulator}|\${sanitizers}")
CMAKE

# machine KERNEL QEMU: a made-up machine whose kernel runs 32-bit programs
# (runs) or not (refuses), with qemu-i386-static (qemu) or without (none).
# The compiler's program says the words of its source's puts; on a kernel
# that refuses it, it is an ELF header with those words after it, which the
# stub qemu-i386-static says (and it runs the other kind as it is).
machine() {
  rm -rf "$bin" "$work/build"
  mkdir "$bin" "$work/build"
  local words='sed -n "s/.*puts(\"\([^\"]*\)\").*/\1/p" "${@: -1}"'
  if [ "$1" = runs ]; then
    stub i686-linux-gnu-gcc "printf '#!/bin/sh\necho \"%s\"\n' \"\$($words)\" >\"\$2\"
chmod +x \"\$2\""
  else
    stub i686-linux-gnu-gcc "printf '\177ELF\001\001\001%s' \"\$($words)\" >\"\$2\"
chmod +x \"\$2\""
  fi
  if [ "$2" = qemu ]; then
    stub qemu-i386-static '[ $# -eq 1 ] || exit 3
if [ "$(head -c 2 "$1")" = "#!" ]; then "$1"; else tail -c +8 "$1"; echo; fi'
  fi
}

# expect KERNEL QEMU ENVIRONMENT OPTION EXPECTED: the choice on such a
# machine, with ENVIRONMENT (NAME=VALUE or -) and the cmake option OPTION
# (-DNAME=VALUE or -).
expect() {
  local row="kernel $1, ${2/none/no qemu}, environment $3, option $4"
  local environment=() option=() status=0 output
  machine "$1" "$2"
  [ "$3" = - ] || environment=("$3")
  [ "$4" = - ] || option=("$4")
  output=$(cd "$work/build" && env -i PATH="$bin:/usr/bin:/bin" \
    "${environment[@]}" "$cmake" "${option[@]}" -P "$work/choose.cmake" \
    2>&1) || status=$?
  if [ "$5" = fails ]; then
    [ "$status" -ne 0 ] && [[ $output == *'An i386 program cannot run here'* ]] ||
      fail "$row: not refused with a reason, but status $status: $output"
  elif [ "$status" -ne 0 ] || [ "$output" != "$5" ]; then
    fail "$row: expected '$5', got status $status: $output"
  fi
}

qemu="under qemu|$bin/qemu-i386-static|undefined"
expect runs qemu - - "natively||address,undefined"
expect refuses qemu - - "$qemu"
expect runs qemu QUILLORA_I386_UNDER_QEMU=1 - "$qemu"
expect runs qemu - -DQUILLORA_I386_UNDER_QEMU=ON "$qemu"
expect runs qemu QUILLORA_I386_UNDER_QEMU=0 -DQUILLORA_I386_UNDER_QEMU=OFF \
  "natively||address,undefined"
expect refuses none - - fails

finish "the way is the one that ran, and UBSan alone under qemu"
