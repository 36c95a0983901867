# Run by CPack on its staging tree before the package is made: gzips every
# manual page, without a name or time stamp so the package is reproducible.

file(GLOB_RECURSE manuals "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man[1-9]/*")
foreach(manual IN LISTS manuals)
  if(NOT manual MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9n "${manual}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
