# End-to-end tests on Windows: quillora.exe run under wine, through pipes and
# on wine's console at a pseudo-terminal, by a script on the build's host.
add_test(NAME Windows.EndToEnd
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/end_to_end.sh
          $<TARGET_FILE:quillora>)
