# Run by CPack on its staging tree before the package is made: removes the
# .comment section (the compilers' version strings, which nothing reads at
# run time) from every ELF file, as Debian's dh_strip does. CPack's own
# stripping (CPACK_STRIP_FILES) keeps it, and lintian reports it as
# binary-has-unneeded-section.

file(GLOB_RECURSE files LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(
      COMMAND "${CPACK_QUILLORA_OBJCOPY}" --remove-section=.comment "${file}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
