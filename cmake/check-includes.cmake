# Run at build time (cmake -P) by the include check of cmake/layers.cmake.
# Fails, naming each, on the #include directives in the files under
# SOURCE_DIR/src/ (the CMakeLists.txt files aside) that name their header by a
# path that climbs with "..", by an absolute path, or through a macro: any of
# them can reach a layer's header past the include roots, whatever the file's
# library links. On success, writes DEPFILE: STAMP depends on the files and
# the folders scanned, so that a change, an addition or a removal there makes
# the build run this again.

set(directive "#[ \t]*(include_next|include|import)[ \t]*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${SOURCE_DIR}/src/*")
set(files ${entries})
list(FILTER files EXCLUDE REGEX "/CMakeLists\\.txt$")
set(faults "")
foreach(file IN LISTS files)
  if(IS_DIRECTORY "${file}")
    continue()
  endif()
  file(READ "${file}" rest)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
  # Each directive is found again in what follows the one before it, to count
  # the lines up to it.
  string(REGEX MATCHALL
         "(^|\n)[ \t]*${directive}(\"[^\"\n]*\"|<[^>\n]*>|[^ \t\n]*)"
         includes "${rest}")
  set(line 1)
  foreach(include IN LISTS includes)
    string(FIND "${rest}" "${include}" at)
    string(LENGTH "${include}" length)
    math(EXPR end "${at} + ${length}")
    string(SUBSTRING "${rest}" 0 ${end} read)
    string(SUBSTRING "${rest}" ${end} -1 rest)
    string(REGEX MATCHALL "\n" newlines "${read}")
    list(LENGTH newlines count)
    math(EXPR line "${line} + ${count}")

    string(STRIP "${include}" include)
    string(REGEX MATCH "${directive}(.*)" include "${include}")
    set(argument "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" path "${argument}")
    if(path STREQUAL argument)
      set(fault "names its header through a macro")
    elseif(path MATCHES "(^|/)\\.\\.(/|$)")
      set(fault "climbs out of its folder")
    elseif(path MATCHES "^/")
      set(fault "is an absolute path")
    else()
      continue()
    endif()
    list(APPEND faults "${name}:${line}: ${include} ${fault}.")
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Include a header of the same folder by its name "
    "(\"weight.h\") and one of a linked layer by its path from src/ "
    "(\"numbers/weight.h\"), in quotes, with no \"..\".")
endif()

list(PREPEND entries "${SOURCE_DIR}/src")
list(TRANSFORM entries REPLACE " " "\\\\ ")
list(JOIN entries " \\\n  " dependencies)
file(WRITE "${DEPFILE}" "${STAMP}: \\\n  ${dependencies}\n")
