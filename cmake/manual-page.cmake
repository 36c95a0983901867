# Run at build time (cmake -P): writes the manual page OUTPUT from
# SOURCE_DIR/doc/quillora.1 with the date of the last change and VERSION in
# its heading, so that neither can go stale: the date is SOURCE_DATE_EPOCH's,
# or the last commit's, or without git the newest release's, RELEASE_EPOCH
# (source-date-epoch.cmake), as the packages' times are. OUTPUT is written
# only when it changes, so that what is made of it is not made again.

foreach(variable IN ITEMS SOURCE_DIR OUTPUT VERSION RELEASE_EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "manual-page.cmake needs -D${variable}=...")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/source-date-epoch.cmake)
quillora_source_date_epoch("${SOURCE_DIR}" "${RELEASE_EPOCH}")
# string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH names.
string(TIMESTAMP date "%Y-%m-%d" UTC)

# The heading as the source writes it, without a date or version.
set(heading ".TH QUILLORA 1 \"\" Quillora \"User Commands\"")
file(READ "${SOURCE_DIR}/doc/quillora.1" page)
string(FIND "${page}" "\n${heading}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "doc/quillora.1 has no line ${heading}")
endif()
string(REPLACE "\n${heading}\n"
       "\n.TH QUILLORA 1 ${date} \"Quillora ${VERSION}\" \"User Commands\"\n"
       page "${page}")

file(WRITE "${OUTPUT}.new" "${page}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
