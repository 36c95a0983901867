# Figures computed in binary64 on an x87 unit too, as on every other CPU.
#
# Debian's i386 is the i686 without SSE2, so GCC computes doubles on the x87,
# whose registers hold 64-bit significands, and C++ has only its "fast"
# excess precision: a subtraction, a division or a product stays in a
# register and is rounded to a double once, at the end, or when a value is
# stored. So some products are rounded twice (9822.400000000001 for 6139
# times 1.6, not 9822.4), and quotients of 2^53 and more stay whole numbers
# of 64 bits. Storing every value (-ffloat-store) still rounds twice, and SSE2
# arithmetic (-msse2 -mfpmath=sse) is beyond the i386 baseline.
#
# GCC's -mpc64, a link option, adds start-up code that sets the x87's
# precision control to 53 bits for the whole program: every addition,
# subtraction, multiplication and division is then rounded once to a
# double's significand, which is binary64's result for values in a double's
# range, as every figure is. It changes nothing else the program relies on:
# libstdc++'s to_chars for double works in integers; its from_chars for
# double has one x87 product, of digits and a power of ten, which whole
# numbers never need and which -mpc64 rounds once instead of twice; ICU's
# property lookups and case mapping use no floating point, and its hash
# tables size themselves by float ratios, whose products are exact below
# 2^29 entries. (long double arithmetic is rounded to 53 bits too; the
# program has none.)
#
# The x87 is found from the compiler itself (__FLT_EVAL_METHOD__ of 2 on x86),
# so a native i386 build gets the option as a cross build does, and a build
# for SSE2 does not. A compiler without -mpc64 (clang) gets a warning: its
# figures may differ in their last digits, which the unit tests then show.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

function(quillora_binary64 target)
  # Quietly: "Performing Test ... - Failed", on every CPU but the x87, would
  # read as a fault.
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("
    #if !(defined(__i386__) || defined(__x86_64__)) || __FLT_EVAL_METHOD__ != 2
    #error doubles are not computed in the x87's registers
    #endif
    int main() { return 0; }" quillora_doubles_on_x87)
  if(NOT quillora_doubles_on_x87)
    return()
  endif()
  check_linker_flag(CXX -mpc64 quillora_linker_has_mpc64)
  if(quillora_linker_has_mpc64)
    target_link_options(${target} INTERFACE -mpc64)
  else()
    message(WARNING "${CMAKE_CXX_COMPILER_ID} computes doubles on the x87 "
                    "and has no -mpc64: figures may not be binary64's")
  endif()
endfunction()
