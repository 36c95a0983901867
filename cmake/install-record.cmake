# What `cmake --install` put, recorded in the prefix itself, so that it can be
# taken away again whatever is built, packaged or installed in between:
# share/quillora/installed-files lists every file the install wrote and every
# folder it made, and share/quillora/uninstall, a shell script installed
# beside it, removes those files and then those folders that are empty
# (cmake/uninstall.sh). A second install into the same prefix adds to the
# record the first one wrote. A staged install (DESTDIR set, as CPack and
# packagers make) records nothing: the package manager keeps its own list.
#
# quillora_install_record_begin(FOLDER...), before the other install rules:
# FOLDERs are the install destinations (relative to the prefix, or absolute).
# Which of them, and of the folders above them, exist is noted before
# anything is installed, so that the record holds only the folders the
# install made; an install that writes into a folder not named here fails,
# rather than record less than it made.
# quillora_install_record_end(), after them: installs the script and writes
# the record.

function(quillora_install_record_begin)
  set(record_folder ${CMAKE_INSTALL_DATADIR}/quillora)
  install(SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/install-record-steps.cmake)
  install(CODE "quillora_record_folders_before([==[${record_folder}]==] ${ARGN})")
endfunction()

function(quillora_install_record_end)
  install(CODE "quillora_record_write(
  [==[${CMAKE_INSTALL_DATADIR}/quillora]==]
  [==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/uninstall.sh]==])")
endfunction()
