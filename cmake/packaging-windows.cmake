# The Windows package, made by `cpack --preset windows` from the windows
# build: build/windows/quillora-VERSION-win64.zip, whose one folder,
# quillora-VERSION-win64, holds the stripped quillora.exe and its documents
# (README.md, LICENSE.txt, CHANGELOG.md and the manual as quillora.txt, made
# by windows-documents.cmake). tools/check-windows-package builds it and
# checks it.

# The documents, made at build time with CR LF line breaks.
set(windows_documents_dir ${PROJECT_BINARY_DIR}/documents)
set(windows_documents README.md LICENSE.txt CHANGELOG.md quillora.txt)
list(TRANSFORM windows_documents PREPEND ${windows_documents_dir}/)
add_custom_command(
  OUTPUT ${windows_documents}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DOUTPUT_DIR=${windows_documents_dir} -DMANUAL=${QUILLORA_MANUAL}
          -P ${CMAKE_CURRENT_LIST_DIR}/windows-documents.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows-documents.cmake
          ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/doc/windows-readme.md.in
          ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${QUILLORA_MANUAL}
  COMMENT "Writing the Windows package's documents")
add_custom_target(quillora_windows_documents ALL DEPENDS ${windows_documents})
add_dependencies(quillora_windows_documents quillora_manual)

# Everything in the package's one folder, which CPack names after the package.
install(TARGETS quillora RUNTIME DESTINATION .)
install(FILES ${windows_documents} DESTINATION .)

# The newest release's date, for the package's time when there is no git
# (source-date-epoch.cmake). The Debian changelog that comes with it is not
# packaged here.
include(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.cmake)
quillora_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md
                          ${PROJECT_BINARY_DIR}/changelog quillora
                          "Quillora maintainers <maintainers@quillora.invalid>")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME quillora-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_QUILLORA_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_QUILLORA_RELEASE_EPOCH "${QUILLORA_CHANGELOG_EPOCH}")
# The package's time comes from the commit, and zip packs it again (see
# each script).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/source-date-epoch.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/repack-zip.cmake)

include(CPack)
