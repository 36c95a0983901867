# Run by CPack on each .zip it made: the package packed again by Info-ZIP's
# zip, so that one commit always gives the same bytes. CPack's zip writer
# stores each file's time as a local time, so that the time zone changes it,
# and the files in the order the file system lists them, with the owner's
# user and group numbers. Here every file and folder gets the time of
# SOURCE_DATE_EPOCH (source-date-epoch.cmake), written as UTC; folders and
# programs the mode rwxr-xr-x and other files rw-r--r--, whatever the
# umask; the folder comes first and its files follow in name order; and zip
# -X leaves out the owner and the extra time fields. ZIP and ZIPOPT, which
# would add zip options of the user's, are unset.

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "repack-zip.cmake: SOURCE_DATE_EPOCH is not set")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${tree}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${package}"
                  WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  # Sorted by name (file(GLOB) sorts), each folder before what it holds.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}"
       "${tree}/*")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${tree}/${entry}" OR entry MATCHES "\\.exe$")
      file(CHMOD "${tree}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE
           OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD "${tree}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE
           GROUP_READ WORLD_READ)
    endif()
  endforeach()
  execute_process(COMMAND touch -h -d "@${epoch}" ${entries}
                  WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZIP --unset=ZIPOPT
                          TZ=UTC0 zip -X -9 -q "${package}" ${entries}
                  WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
