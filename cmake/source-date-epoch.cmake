# Read by cpack before it makes the package (CPACK_PROJECT_CONFIG_FILE): the
# time that the package's files and archives carry, so that one commit always
# gives the same package. CPack takes it from SOURCE_DATE_EPOCH, and then
# also leaves the time out of gzip's headers. When it is not set: the last
# commit's time, or without git the newest release's date in CHANGELOG.md.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY "${CPACK_QUILLORA_SOURCE_DIR}"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "${CPACK_QUILLORA_RELEASE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
