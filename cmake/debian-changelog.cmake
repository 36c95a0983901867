# Writes CHANGELOG.md in Debian's changelog format, which lintian requires
# of a native package's /usr/share/doc/PACKAGE/changelog.gz (it parses that
# file as debian/changelog syntax), so that the repository keeps one
# hand-written changelog.
#
# CHANGELOG.md's form: a title and an introduction, then one section a
# release, newest first, headed `## VERSION (YYYY-MM-DD)`, whose body is a
# list of items, each starting with "- " and continued on lines indented by
# two spaces. Anything else in a release's section is refused, so that
# nothing is silently left out of the package's copy.

# quillora_weekday(YEAR MONTH DAY OUTPUT): the day of the week's English
# abbreviation (Mon, Tue, ...), by Sakamoto's method.
function(quillora_weekday year month day output)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday
       "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${output} ${name} PARENT_SCOPE)
endfunction()

# quillora_debian_changelog(MARKDOWN OUTPUT PACKAGE MAINTAINER): writes the
# Debian changelog of PACKAGE, signed by MAINTAINER ("Name <address>"), from
# MARKDOWN to OUTPUT. Each release's date becomes midnight UTC of that day.
# Sets QUILLORA_CHANGELOG_VERSION to the newest release's version.
function(quillora_debian_changelog markdown output package maintainer)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${markdown})
  # Read as a list of lines; the characters that a CMake list treats
  # specially (";" splits it, brackets keep it from splitting) are kept as
  # control characters until written out.
  file(READ ${markdown} content)
  string(ASCII 1 semicolon)
  string(ASCII 2 open_bracket)
  string(ASCII 3 close_bracket)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(text "")
  set(version "")
  set(newest "")
  set(trailer "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^## ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      set(release ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_2})
      set(month ${CMAKE_MATCH_3})
      set(day_of_month ${CMAKE_MATCH_4})
      # Without leading zeros, which math() would read as octal.
      string(REGEX REPLACE "^0" "" month ${month})
      string(REGEX REPLACE "^0" "" day ${day_of_month})
      quillora_weekday(${year} ${month} ${day} weekday)
      math(EXPR index "${month} - 1")
      list(GET months ${index} month_name)
      string(APPEND text "${trailer}${package} (${release}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${weekday}, ${day_of_month} ${month_name} ${year} 00:00:00 +0000\n\n")
      set(version ${release})
      if(newest STREQUAL "")
        set(newest ${release})
      endif()
    elseif(line MATCHES "^##")
      message(FATAL_ERROR "${markdown}:${number}: a release's heading is "
                          "`## VERSION (YYYY-MM-DD)`, not: ${line}")
    elseif(version STREQUAL "" OR line STREQUAL "")
      # The title and introduction, and the blank lines between items.
    elseif(line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  ([^ ].*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    else()
      message(FATAL_ERROR "${markdown}:${number}: a release's section holds "
                          "only items (\"- \", continued by two spaces), not: ${line}")
    endif()
  endforeach()
  if(newest STREQUAL "")
    message(FATAL_ERROR "${markdown} has no release")
  endif()
  string(APPEND text "${trailer}")
  # No empty line after the last entry.
  string(REGEX REPLACE "\n\n$" "\n" text "${text}")
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  # Rewritten only when it changes, so that nothing is rebuilt for nothing.
  file(WRITE ${output}.new "${text}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
  set(QUILLORA_CHANGELOG_VERSION ${newest} PARENT_SCOPE)
endfunction()
