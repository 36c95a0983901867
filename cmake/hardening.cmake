# The hardening that Debian gives every package it builds (dpkg-buildflags
# with hardening=+all), for the release presets (QUILLORA_HARDEN):
#
# - -fstack-protector-strong: a canary in every function with a local array
#   or a local whose address is taken.
# - -D_FORTIFY_SOURCE=3 (2 where the compiler lacks
#   __builtin_dynamic_object_size): glibc's checked versions (__memcpy_chk,
#   __read_chk, ...) of calls whose buffer size the compiler knows. The
#   macro is undefined first, since some compilers (Ubuntu's) define it
#   themselves and a redefinition warns.
# - -fstack-clash-protection: large stack frames are touched page by page,
#   so the stack cannot jump over its guard page.
# - -fcf-protection (x86-64 only): end-branch instructions for Intel's
#   indirect branch tracking (IBT) and shadow-stack (SHSTK) compatibility.
# - -Werror=format-security: no printf-like call with a format that is not a
#   literal and no arguments (dpkg's "format" feature).
# - PIE (-fPIE, and -pie for executables), so the program is loaded at a
#   random address.
# - -z relro -z now: every relocation is done at start-up and the tables it
#   writes are then made read-only.
#
# What hardening-check (devscripts) says of the program, and why:
#
# - Fortify Source functions: "no, only unprotected functions found". A
#   call becomes its checked form only where the compiler knows the
#   destination's size but cannot prove the length fits; where the size is
#   unknown, or the length proven to fit, the plain call stays, and it does
#   at both levels. The program's fortifiable calls (memcpy, memmove,
#   memset, read, poll) write into blocks that a member pointer holds (the
#   line reader's, the output buffer's, strings'), into the buffer that
#   FdSource::read is given by pointer and size, or into local objects with
#   lengths that fit: no call has a size to check against, so the flag
#   guards nothing today and is kept for code that will. (Level 3 also
#   knows a block allocated in the same function: the line reader that kept
#   long names in their own blocks copied into those with __memcpy_chk,
#   and hardening-check said "yes".)
# - Stack clash protection: "unknown": hardening-check looks for the probing
#   loop emitted for frames larger than a page or of variable size, and the
#   program has none (its largest frame is under 3 KiB).
# - Control flow integrity: "no": the linker marks the program IBT and
#   SHSTK only when every object it links is marked. All of ours are, and
#   so are gcc's crtbeginS.o and crtendS.o, but Debian 12's glibc start
#   files (Scrt1.o, crti.o, crtn.o, from libc6-dev) are not, as
#   `-Wl,-z,cet-report=warning` shows (libc_nonshared.a's members are not
#   either, but none is linked in); nor are the shared libraries it
#   loads (libc.so.6, libstdc++.so.6 or libc++.so.1, libicuuc.so.72), so
#   nothing would be enforced at run time anyway. Forcing the marks
#   (-z ibt -z shstk) would claim what those files do not have; it is for
#   Debian's builds of glibc and the libraries to fix.
#
# Each flag is added only where the compiler or linker takes it, so the
# release build still works with other toolchains; tools/check-package makes
# sure that Debian's package has what it must.

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# quillora_harden(TARGET): puts the hardening flags on the interface target
# TARGET, so that everything linking it is built with them.
function(quillora_harden target)
  set(compile_flags)
  # -Werror=format-security needs -Wformat beside it (-Wall has it too).
  foreach(flags IN ITEMS -fstack-protector-strong -fstack-clash-protection
                         "-Wformat -Werror=format-security")
    string(MAKE_C_IDENTIFIER "quillora_cxx_has ${flags}" result)
    check_cxx_compiler_flag("${flags}" ${result})
    if(${result})
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(APPEND compile_flags ${flags})
    else()
      message(STATUS "Hardening: ${CMAKE_CXX_COMPILER_ID} lacks ${flags}")
    endif()
  endforeach()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    check_cxx_compiler_flag(-fcf-protection quillora_cxx_has_fcf_protection)
    if(quillora_cxx_has_fcf_protection)
      list(APPEND compile_flags -fcf-protection)
    endif()
  endif()

  check_cxx_source_compiles("
    #if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
    #error no __builtin_dynamic_object_size
    #endif
    int main() { return 0; }" quillora_cxx_has_dynamic_object_size)
  if(quillora_cxx_has_dynamic_object_size)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  list(APPEND compile_flags -U_FORTIFY_SOURCE
       -D_FORTIFY_SOURCE=${fortify_level})
  target_compile_options(${target} INTERFACE ${compile_flags})

  check_linker_flag(CXX "LINKER:-z,relro,-z,now" quillora_linker_has_relro_now)
  if(quillora_linker_has_relro_now)
    target_link_options(${target} INTERFACE "LINKER:-z,relro,-z,now")
  else()
    message(STATUS "Hardening: the linker lacks -z relro -z now")
  endif()

  # Code for a position-independent executable, in the libraries too: the
  # POSITION_INDEPENDENT_CODE property would build them with -fPIC, code
  # for shared libraries, whose global functions may be replaced at load
  # time and so are not inlined into their callers (a menu pass took 30%
  # longer). Executables are linked with -pie.
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    target_compile_options(${target} INTERFACE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    target_link_options(${target} INTERFACE
      "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CXX_LINK_OPTIONS_PIE}>")
  else()
    message(STATUS "Hardening: no PIE: ${pie_output}")
  endif()
endfunction()
