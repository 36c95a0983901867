# The hardening that Debian gives every package it builds (dpkg-buildflags
# with hardening=+all), for the release presets (QUILLORA_HARDEN):
#
# - -fstack-protector-strong: a canary in every function with a local array
#   or a local whose address is taken.
# - -D_FORTIFY_SOURCE=3 (2 where the compiler lacks
#   __builtin_dynamic_object_size): glibc's checked versions (__memcpy_chk,
#   __read_chk, ...) of calls whose buffer size the compiler knows. Undefined
#   first, since some compilers (Ubuntu's) define it and a redefinition warns.
# - -fstack-clash-protection: large stack frames are touched page by page,
#   so the stack cannot jump over its guard page.
# - -fcf-protection (x86-64 only): end-branch instructions for indirect
#   branch tracking (IBT) and shadow-stack (SHSTK) compatibility.
# - -Werror=format-security: no printf-like call with a format that is not a
#   literal and no arguments.
# - PIE, so the program is loaded at a random address, and -z relro -z now:
#   every relocation done at start-up, its tables then made read-only.
#
# hardening-check (devscripts) finds PIE, the stack protector, read-only
# relocations and immediate binding; tools/check-package requires them. The
# rest it reports missing, on Debian 12 and 13 alike, because it does not
# apply to this program, for the reasons below; tools/check-package's
# summary says "not applicable" and why, in a few words:
#
# - Fortify Source functions, "no": a call becomes its checked form only
#   where the compiler knows the destination's size but cannot prove that
#   the length fits. The program's memcpy, memmove, memset, read and poll
#   write into blocks that a member pointer holds, into the buffer that
#   FdSource::read is given by pointer and size, or into locals with lengths
#   that fit: nothing is left to check, at level 2 or 3. The flag stays for
#   code that will need it.
# - Stack clash protection, "unknown": it looks for the probes emitted for
#   frames larger than a page or of variable size, and the program has none
#   (its largest frame is under 3 KiB).
# - Control flow integrity, "no": the linker marks a program IBT and SHSTK
#   only when every object it links is marked. Ours are, and so are gcc's
#   crtbeginS.o and crtendS.o, but the C library's start files (Scrt1.o,
#   crti.o, crtn.o) are not, as `-Wl,-z,cet-report=warning` shows on Debian
#   12; nor are the shared libraries it loads, so nothing would be enforced
#   anyway. Forcing the marks (-z ibt -z shstk) would claim what those files
#   lack.
# - Branch Protection (Debian 13's hardening-check), "no": arm64's pointer
#   authentication and branch targets; x86-64 has the above instead.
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
