# End-to-end tests on POSIX systems: the built program run with pipes, files,
# sockets, pseudo-terminals, locales and memory limits; and the scripts in
# tools/.

# Runs the built program in an environment of the test's making.
add_library(quillora_program_support STATIC support/run_program.cpp)
target_link_libraries(quillora_program_support PUBLIC quillora_test_support)
add_dependencies(quillora_program_support quillora)

# The tests that limit the program's address space (ulimit -v) are left out
# where an emulator runs the program: the limit would land on the emulator,
# which reserves more than it leaves (qemu's code buffer alone is 128 MiB).
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(memory_limits OFF)
else()
  set(memory_limits ON)
endif()

# A sanitized program cannot run under an address-space limit at all
# (AddressSanitizer reserves terabytes of it for its shadow memory), so the
# tests that set one run the program as the release preset builds it: the
# same project configured again without the sanitizers, in a folder of this
# build, and built again (ninja finds it up to date) before every test build.
if(QUILLORA_SANITIZE AND memory_limits)
  set(cross_arguments)
  if(CMAKE_CROSSCOMPILING)
    set(cross_arguments
        -DCMAKE_TOOLCHAIN_FILE:FILEPATH=${CMAKE_TOOLCHAIN_FILE}
        -DICU_ROOT:PATH=${ICU_ROOT})
  endif()
  include(ExternalProject)
  ExternalProject_Add(quillora_unsanitized
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/unsanitized
    CMAKE_CACHE_ARGS
      -DCMAKE_BUILD_TYPE:STRING=Release
      -DCMAKE_CXX_COMPILER:FILEPATH=${CMAKE_CXX_COMPILER}
      -DCMAKE_CXX_FLAGS:STRING=${CMAKE_CXX_FLAGS}
      -DBUILD_TESTING:BOOL=OFF
      ${cross_arguments}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target quillora
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  set(unsanitized_program ${CMAKE_CURRENT_BINARY_DIR}/unsanitized/quillora)
  add_dependencies(quillora_program_support quillora_unsanitized)
else()
  set(unsanitized_program $<TARGET_FILE:quillora>)
endif()
# The end-to-end tests run the built program itself, through the emulator
# that runs this build's programs, if any: its words as C string literals,
# then qemu's option that names the program "quillora" in its argv[0].
set(program_emulator)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR ITEMS -0 quillora)
    list(APPEND program_emulator "\"${word}\"")
  endforeach()
endif()
list(JOIN program_emulator "," program_emulator)
target_compile_definitions(quillora_program_support PUBLIC
  QUILLORA_PROGRAM="$<TARGET_FILE:quillora>"
  QUILLORA_UNSANITIZED_PROGRAM="${unsanitized_program}"
  "QUILLORA_PROGRAM_EMULATOR=${program_emulator}")

# End-to-end tests: the built program on files, pipes, terminals and locales.
add_executable(quillora_program_tests
  program_test.cpp
  documents_test.cpp
  encoding_test.cpp
  failure_test.cpp
  hostile_input_test.cpp
  terminal_test.cpp
)
if(memory_limits)
  target_sources(quillora_program_tests PRIVATE memory_limit_test.cpp)
endif()
target_link_libraries(quillora_program_tests PRIVATE quillora_program_support
                                                     GTest::gtest_main)
# The documents tests read the README and the manual from the sources, and
# the manual page that the build writes.
target_compile_definitions(quillora_program_tests PRIVATE
  QUILLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  QUILLORA_BUILT_MANUAL="${QUILLORA_MANUAL}")
add_dependencies(quillora_program_tests quillora_manual)

# The terminal tests need forkpty from <pty.h>: in the C library itself since
# glibc 2.34, in libutil before; elsewhere they are skipped.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(forkpty pty.h QUILLORA_FORKPTY_IN_LIBC)
set(have_forkpty ${QUILLORA_FORKPTY_IN_LIBC})
if(NOT have_forkpty)
  set(CMAKE_REQUIRED_LIBRARIES util)
  check_cxx_symbol_exists(forkpty pty.h QUILLORA_FORKPTY_IN_LIBUTIL)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(QUILLORA_FORKPTY_IN_LIBUTIL)
    set(have_forkpty ON)
    target_link_libraries(quillora_program_tests PRIVATE util)
  endif()
endif()
target_compile_definitions(quillora_program_tests PRIVATE
  QUILLORA_HAVE_FORKPTY=$<BOOL:${have_forkpty}>)

# The encoding tests run in locales that glibc's localedef compiles and
# LOCPATH finds, built once per build folder (compiling GB18030's takes longer
# than all the tests that use it); without glibc or localedef they are skipped.
check_cxx_symbol_exists(__GLIBC__ cstdlib QUILLORA_HAVE_GLIBC)
find_program(QUILLORA_LOCALEDEF localedef)
set(have_test_locales OFF)
if(QUILLORA_HAVE_GLIBC AND QUILLORA_LOCALEDEF)
  set(have_test_locales ON)
  set(locales ${CMAKE_CURRENT_BINARY_DIR}/locales)
  set(test_locales_environment
      PROPERTIES ENVIRONMENT QUILLORA_TEST_LOCPATH=${locales})
  set(built ${locales}/en_US.ISO-8859-1/LC_CTYPE
            ${locales}/zh_CN.GB18030/LC_CTYPE)
  # glibc loads locales compiled in its own byte order only.
  set(byte_order)
  if(CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
    set(byte_order --big-endian)
  endif()
  add_custom_command(OUTPUT ${built}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/support/make-test-locales ${locales}
            ${byte_order}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/make-test-locales
    COMMENT "Building the test locales"
    VERBATIM)
  add_custom_target(quillora_test_locales ALL DEPENDS ${built})
  add_dependencies(quillora_program_tests quillora_test_locales)
endif()
target_compile_definitions(quillora_program_tests PRIVATE
  QUILLORA_TEST_LOCALES=$<BOOL:${have_test_locales}>)
gtest_discover_tests(quillora_program_tests DISCOVERY_MODE PRE_TEST
                     DISCOVERY_TIMEOUT 120 ${test_locales_environment})

# The scripts in tools/ and the check's choices: install-packages in
# made-up systems of stub commands, ./check naming every package first in
# such systems, the build lock taken in turn by scripts in a temporary
# folder, the way i386's programs run on made-up machines, the converters
# fetched from a made-up archive, and ./run twice in a copy of the sources.
add_test(NAME InstallPackages.SaysWhatIsMissingWhenItCannotInstall
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/install_packages_test.sh
          ${PROJECT_SOURCE_DIR}/tools/install-packages)
add_test(NAME Check.NamesEveryPackageItNeedsBeforeAnyPhase
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_packages_test.sh
          ${PROJECT_SOURCE_DIR}/check)
add_test(NAME BuildLock.MakesASecondBuildWaitForTheFirst
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/build_lock_test.sh
          ${PROJECT_SOURCE_DIR}/tools/build-lock.bash)
add_test(NAME Check.RunsI386TestsUnderQemuWhereTheKernelCannot
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/i386_way_test.sh
          ${PROJECT_SOURCE_DIR}/cmake/cross/i386.cmake)
add_test(NAME Check.TakesTheConvertersOfAnotherVersionWhenOneIsNotServed
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/fetch_gconv_modules_test.sh
          ${PROJECT_SOURCE_DIR}/tools/fetch-gconv-modules)
# ./run builds the release preset with the machine's g++ in a copy of the
# sources: run in the suite of the g++ build for this machine, and left out
# of those of the other compilers and CPUs, which it would not try again.
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_test(NAME Run.PrintsOnlyTheDialogueWhenNothingIsToBeRebuilt
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/run_twice_test.sh
            ${PROJECT_SOURCE_DIR}/run)
endif()
