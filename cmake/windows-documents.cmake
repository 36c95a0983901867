# Run at build time (cmake -P) for the Windows package: writes its documents
# into OUTPUT_DIR from the sources in SOURCE_DIR, with CR LF line breaks, as
# Windows' own text files have: README.md and CHANGELOG.md as they are,
# LICENSE as LICENSE.txt, and the manual, doc/quillora.1, as quillora.txt.
#
# The manual is rendered by groff as plain ASCII (-Tascii), without the
# overstrikes or escape sequences that make bold and underlined text on a
# terminal (-P-cbou): ASCII reads the same in Notepad and with `type` or
# `more` in every code page a Windows system may have, where UTF-8 needs a
# viewer that recognises it. The one character it lacks is the times sign,
# written x. Plain text rather than HTML, because groff's HTML output needs
# Debian's whole groff package, where groff-base is enough for text.

foreach(variable IN ITEMS SOURCE_DIR OUTPUT_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "windows-documents.cmake needs -D${variable}=...")
  endif()
endforeach()

# write_with_crlf(NAME TEXT): writes TEXT to OUTPUT_DIR/NAME, each line
# feed as CR LF.
function(write_with_crlf name text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${OUTPUT_DIR}/${name}" "${text}")
endfunction()

# copy_with_crlf(SOURCE NAME): writes SOURCE_DIR/SOURCE to OUTPUT_DIR/NAME.
function(copy_with_crlf source name)
  file(READ "${SOURCE_DIR}/${source}" text)
  write_with_crlf(${name} "${text}")
endfunction()

copy_with_crlf(README.md README.md)
copy_with_crlf(CHANGELOG.md CHANGELOG.md)
copy_with_crlf(LICENSE LICENSE.txt)

execute_process(COMMAND groff -man -Tascii -P-cbou "${SOURCE_DIR}/doc/quillora.1"
                OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
write_with_crlf(quillora.txt "${manual}")
