# quillora_sanitizers(RESULT SANITIZERS): sets RESULT to the sanitizers of
# SANITIZERS (as -fsanitize= takes them) that run where this build's
# programs run. AddressSanitizer runs under no qemu-user target (its shadow
# memory; doc/checks.md), so where an emulator runs them, as for i386 on a
# kernel without 32-bit programs, it is left out and the others stay.
function(quillora_sanitizers result sanitizers)
  string(REPLACE "," ";" list "${sanitizers}")
  if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32)
    list(REMOVE_ITEM list address)
  endif()
  list(JOIN list "," sanitizers)
  set(${result} "${sanitizers}" PARENT_SCOPE)
endfunction()
