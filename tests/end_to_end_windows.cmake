# End-to-end tests on Windows: quillora.exe run under wine, through pipes and
# on wine's console at a pseudo-terminal, by a script on the build's host. It
# takes the program, then the command that runs a Windows program here
# (tools/wine-run and its prefix, the toolchain's emulator).
add_test(NAME Windows.EndToEnd
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/end_to_end.sh
          $<TARGET_FILE:quillora> ${CMAKE_CROSSCOMPILING_EMULATOR})
