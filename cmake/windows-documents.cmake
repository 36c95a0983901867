# Run at build time (cmake -P) for the Windows package: writes its documents
# into OUTPUT_DIR, with CR LF line breaks, as Windows' own text files have,
# from the same sources as the Linux documents, so that each fact is written
# once:
# - README.md, the README for Windows: doc/windows-readme.md.in, with the
#   README's introduction and example session, its table of answers and its
#   usage put in where it names them (@README_INTRODUCTION@, @README_ANSWERS@,
#   @README_USAGE@), around what only Windows users need;
# - quillora.txt, the manual page MANUAL (the build's, with its date and
#   version) rendered for Windows: doc/quillora.1 keeps what only one
#   platform has under the register windows, set to 1 here;
# - CHANGELOG.md as it is, and LICENSE as LICENSE.txt.
#
# The manual is rendered by groff as plain ASCII (-Tascii), without the
# overstrikes or escape sequences that make bold and underlined text on a
# terminal (-P-cbou): ASCII reads the same in Notepad and with `type` or
# `more` in every code page a Windows system may have, where UTF-8 needs a
# viewer that recognises it. The one character it lacks is the times sign,
# written x. Plain text rather than HTML, because groff's HTML output needs
# Debian's whole groff package, where groff-base is enough for text. Any
# warning of groff's fails the build, as tools/check-package fails on the
# page's warnings on Linux.

foreach(variable IN ITEMS SOURCE_DIR OUTPUT_DIR MANUAL)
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

# readme_part(OUT FROM TO): the text of the README from the line FROM (its
# start when FROM is empty) to the line TO, or to the next "## " heading when
# TO is empty, without TO and the empty lines before it. Fails when either
# line is missing.
file(READ "${SOURCE_DIR}/README.md" readme)
function(readme_part out from to)
  set(text "\n${readme}")
  if(NOT from STREQUAL "")
    string(FIND "${text}" "\n${from}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "README.md has no line ${from}")
    endif()
    string(SUBSTRING "${text}" ${at} -1 text)
  endif()
  string(SUBSTRING "${text}" 1 -1 text)
  if(to STREQUAL "")
    string(FIND "${text}" "\n## " end)
  else()
    string(FIND "${text}" "\n${to}\n" end)
  endif()
  if(end EQUAL -1)
    message(FATAL_ERROR "README.md has no line ${to} after ${from}")
  endif()
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The introduction and the example session: what follows the title, up to
# the first section.
readme_part(README_INTRODUCTION "" "## Quick start")
string(REGEX REPLACE "^# [^\n]*\n\n" "" README_INTRODUCTION
       "${README_INTRODUCTION}")
readme_part(README_ANSWERS "## What each answer gets" "")
readme_part(README_USAGE "## Usage" "")
file(READ "${SOURCE_DIR}/doc/windows-readme.md.in" template)
string(CONFIGURE "${template}" windows_readme @ONLY)
write_with_crlf(README.md "${windows_readme}")

copy_with_crlf(CHANGELOG.md CHANGELOG.md)
copy_with_crlf(LICENSE LICENSE.txt)

execute_process(COMMAND groff -man -Tascii -P-cbou -ww -rwindows=1 "${MANUAL}"
                OUTPUT_VARIABLE manual ERROR_VARIABLE warnings
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff's warnings on the manual for Windows:\n${warnings}")
endif()
write_with_crlf(quillora.txt "${manual}")
