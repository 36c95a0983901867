# The time that the packages' files and archives and the manual's heading
# carry, so that one commit always gives the same bytes: SOURCE_DATE_EPOCH
# when it is set; otherwise the last commit's time, or without git the newest
# release's date in CHANGELOG.md. CPack takes it from SOURCE_DATE_EPOCH, and
# then also leaves the time out of gzip's headers.

# quillora_source_date_epoch(SOURCE_DIR RELEASE_EPOCH): sets the environment's
# SOURCE_DATE_EPOCH, when it is not set, to the time of the last commit in
# SOURCE_DIR, or to RELEASE_EPOCH when git cannot tell it.
function(quillora_source_date_epoch source_dir release_epoch)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY "${source_dir}"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "${release_epoch}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endfunction()

# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE).
if(DEFINED CPACK_QUILLORA_SOURCE_DIR)
  quillora_source_date_epoch("${CPACK_QUILLORA_SOURCE_DIR}"
                             "${CPACK_QUILLORA_RELEASE_EPOCH}")
endif()
