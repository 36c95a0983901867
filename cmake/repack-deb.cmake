# Run by CPack on each package it made: the package packed again by
# dpkg-deb, as Debian's own tools make packages. CPack gives folders and the
# archive's members the modes that the umask leaves; here folders become
# rwxr-xr-x, and dpkg-deb writes the members rw-r--r--, every file in name
# order, and the time of SOURCE_DATE_EPOCH (source-date-epoch.cmake).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD_RECURSE "${tree}" DIRECTORY_PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build
                          "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
