# Run by CPack on its staging tree before the package is made: gzips every
# manual page and the changelog, as Debian keeps them, without a name or time
# stamp so the package is reproducible. `cmake --install` leaves them plain.

file(GLOB_RECURSE documents
     "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man[1-9]/*"
     "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/*/changelog")
foreach(document IN LISTS documents)
  if(NOT document MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9n "${document}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
