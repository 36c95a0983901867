# Writes CHANGELOG.md in Debian's changelog format, which lintian requires of
# a native package's /usr/share/doc/PACKAGE/changelog.gz, so that the
# repository keeps one hand-written changelog. CHANGELOG.md has a title and
# an introduction, then a section a release, newest first, headed
# `## VERSION (YYYY-MM-DD)` and holding only items, each starting with "- "
# and continued on lines indented by two spaces. Anything else in a release's
# section is refused, so that nothing is silently left out of the package.

# quillora_debian_changelog(MARKDOWN OUTPUT PACKAGE MAINTAINER): writes the
# Debian changelog of PACKAGE, signed by MAINTAINER ("Name <address>"), from
# MARKDOWN to OUTPUT, each release dated midnight UTC of its day. Sets
# QUILLORA_CHANGELOG_EPOCH to the newest release's date in seconds since 1970.
function(quillora_debian_changelog markdown output package maintainer)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${markdown})
  # Read as a list of lines. The characters that a CMake list treats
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
  # string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH names, in English.
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(caller_epoch_set TRUE)
    set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(text "")
  set(trailer "")
  set(newest "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^## ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      # The days since 1970-01-01 of a year that starts in March, so that a
      # leap day ends it (Hinnant's days_from_civil).
      set(year ${CMAKE_MATCH_2})
      math(EXPR month "(${CMAKE_MATCH_3} + 9) % 12")
      if(month GREATER 9)
        math(EXPR year "${year} - 1")
      endif()
      math(EXPR epoch "86400 * (${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${CMAKE_MATCH_4} - 1 - 719468)")
      set(ENV{SOURCE_DATE_EPOCH} ${epoch})
      string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
      string(APPEND text "${trailer}${package} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${date}\n\n")
      if(newest STREQUAL "")
        set(newest ${epoch})
      endif()
    elseif(line MATCHES "^##")
      message(FATAL_ERROR "${markdown}:${number}: a release's heading is "
                          "`## VERSION (YYYY-MM-DD)`, not: ${line}")
    elseif(trailer STREQUAL "" OR line STREQUAL "")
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
  # Put back as it was: an empty value would be passed on to the compilers,
  # which reject it.
  if(DEFINED caller_epoch_set)
    set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  if(newest STREQUAL "")
    message(FATAL_ERROR "${markdown} has no release")
  endif()
  # No empty line after the last entry.
  string(REGEX REPLACE "\n\n$" "\n" text "${text}${trailer}")
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  # Rewritten only when it changes, so that nothing is rebuilt for nothing.
  file(WRITE ${output}.new "${text}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
  set(QUILLORA_CHANGELOG_EPOCH ${newest} PARENT_SCOPE)
endfunction()
