# Debian's i386: 32-bit x86 from the i686 on, without SSE, so floating point
# is the x87's. Its programs run with the host's own 32-bit runtimes
# (libc6-i386, lib32stdc++6 and the sanitizers' lib32asan8 and lib32ubsan1,
# amd64 packages): natively where the kernel runs 32-bit x86 programs, and
# under qemu-i386-static where it cannot. Whether it can is not told by the
# kernel's version or configuration (many amd64 kernels have the support
# built in and switched off), so a tiny program is built and run at every
# configuration, and the way is the one it ran (i386-way.cmake).
# QUILLORA_I386_UNDER_QEMU, a cache variable (-D) or in the environment,
# makes it qemu's on a machine that could run the programs natively, so
# that both ways can be tried anywhere.
#
# Under qemu too the runtimes are the host's, not the cross C library's
# (/usr/i686-linux-gnu): with Debian 12's, 2.36-8cross1, every fork under
# qemu-i386 7.2 left a child that never returned from it, where the host's
# libc6-i386 of the same glibc, with Debian's later fixes, forks as
# natively; and the two ways then differ only in what runs the
# instructions.
set(quillora_debian_arch i386)
set(quillora_triple i686-linux-gnu)
set(quillora_processor i686)

# The decision, made once by the top-level configuration and handed to the
# projects that try_compile makes, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES quillora_i386_way)
if(NOT quillora_i386_way)
  set(force OFF)
  if(QUILLORA_I386_UNDER_QEMU OR "$ENV{QUILLORA_I386_UNDER_QEMU}")
    set(force ON)
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/i386-way.cmake)
  quillora_i386_way(quillora_i386_way ${quillora_triple}-gcc
                    "${CMAKE_BINARY_DIR}/CMakeFiles/i386-way" ${force})
  unset(force)
endif()
if(quillora_i386_way STREQUAL "natively")
  set(quillora_qemu "")
else()
  set(quillora_qemu qemu-i386-static)
  set(quillora_qemu_root "")
  # The host's 32-bit C library's converters, which it finds by itself.
  set(quillora_gconv /usr/lib32/gconv)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
