# Cross-compiles for Windows x86-64 on Debian with mingw-w64, and runs what it
# builds under wine: pass it as CMAKE_TOOLCHAIN_FILE (the windows presets do).
#
# The compilers are the posix thread model's: the default, win32, has no
# std::mutex or std::thread, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# The resource compiler, which preprocesses with x86_64-w64-mingw32-gcc.
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from mingw-w64's own folder (and from the roots
# that are added to it, as ICU's), never from the host: Linux's ICU or
# GoogleTest would be found otherwise. Programs are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread linked in, so that a program needs
# only the DLLs every Windows has; and no time stamp in the PE header, which
# would make two builds of one commit differ.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Programs built here, test programs among them, run under wine in a prefix
# of the build folder's own (tools/wine-run).
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run ${CMAKE_BINARY_DIR}/wine)
