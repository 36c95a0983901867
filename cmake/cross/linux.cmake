# What every Linux cross-build shares, included by the toolchain file of
# each target in this folder after it has set:
#   quillora_debian_arch  Debian's name of the architecture (arm64)
#   quillora_triple       the GNU triple of Debian's cross compilers,
#                         g++-TRIPLE (aarch64-linux-gnu)
#   quillora_processor    CMAKE_SYSTEM_PROCESSOR (aarch64)
#   quillora_qemu         the qemu-user-static program that runs its code
#                         (qemu-aarch64-static), empty where it runs natively
#   quillora_qemu_root    optionally, the root of the dynamic loader and
#                         libraries under qemu (/usr/TRIPLE), empty for
#                         the host's own
#   quillora_gconv        optionally, the folder of the target's iconv
#                         converters for its programs under qemu; without
#                         it the tests fetch Debian's (tests/CMakeLists.txt)
#
# Only the cross compiler's packages are used, no multiarch: their C library
# is in /usr/TRIPLE (an architecture-`all` package), ICU is built for the
# target from Debian's sources (tools/build-icu) and GoogleTest from its
# sources (QUILLORA_GTEST_FROM_SOURCE).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${quillora_processor})
set(CMAKE_C_COMPILER ${quillora_triple}-gcc)
set(CMAKE_CXX_COMPILER ${quillora_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${quillora_triple})

# Libraries and headers from the cross C library's folder (and from the
# roots added to it, as ICU's), never from the host's; programs are the
# host's.
set(CMAKE_FIND_ROOT_PATH /usr/${quillora_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here, test programs among them, run under qemu with the
# cross C library as their root for the dynamic loader and libraries
# (quillora_qemu_root, empty for the host's own).
if(quillora_qemu)
  find_program(quillora_qemu_path ${quillora_qemu} REQUIRED)
  if(NOT DEFINED quillora_qemu_root)
    set(quillora_qemu_root /usr/${quillora_triple})
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${quillora_qemu_path})
  if(quillora_qemu_root)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L ${quillora_qemu_root})
  endif()
  set(QUILLORA_PROGRAMS_RUN "under qemu" CACHE INTERNAL
      "How this build's programs run, for tools/check-architectures")
else()
  set(QUILLORA_PROGRAMS_RUN natively CACHE INTERNAL
      "How this build's programs run, for tools/check-architectures")
endif()
