# The install's own steps of cmake/install-record.cmake, run by
# `cmake --install` (in cmake_install.cmake): the first notes which folders
# exist before the install, the last writes the record of what it put.
# An install runs as a script, which has no policies of its own; these
# functions keep those of the project's CMake version.
cmake_policy(VERSION 3.25)

# quillora_record_absolute(VARIABLE PATH): PATH, relative to the prefix or
# absolute, as an absolute path without . or .. or a final slash.
function(quillora_record_absolute variable path)
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${prefix}" NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" path "${path}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

# quillora_record_folders_before(FOLDER...): notes in
# quillora_record_looked_at each FOLDER and every folder above it, and in
# quillora_record_absent those of them that do not exist yet.
function(quillora_record_folders_before)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return() # a staged install, which records nothing
  endif()
  if(CMAKE_INSTALL_PREFIX MATCHES "\n")
    message(FATAL_ERROR "The install record cannot hold a prefix with a line"
                        " feed: ${CMAKE_INSTALL_PREFIX}")
  endif()
  set(looked_at "")
  set(absent "")
  foreach(folder IN LISTS ARGN)
    quillora_record_absolute(folder "${folder}")
    while(NOT folder IN_LIST looked_at)
      list(APPEND looked_at "${folder}")
      if(NOT IS_DIRECTORY "${folder}")
        list(APPEND absent "${folder}")
      endif()
      cmake_path(GET folder PARENT_PATH parent)
      if(parent STREQUAL folder)
        break()
      endif()
      set(folder "${parent}")
    endwhile()
  endforeach()
  set(quillora_record_looked_at "${looked_at}" PARENT_SCOPE)
  set(quillora_record_absent "${absent}" PARENT_SCOPE)
endfunction()

# quillora_record_write(FOLDER SCRIPT): installs SCRIPT as FOLDER/uninstall
# and writes FOLDER/installed-files: one path a line, the files first (the
# record itself last, so that an uninstall stopped halfway can be run
# again), then the folders the install made, each with a final slash, the
# deepest first. The record that an earlier install left there is kept in
# it.
function(quillora_record_write folder script)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return() # a staged install, which records nothing
  endif()
  quillora_record_absolute(folder "${folder}")
  set(record "${folder}/installed-files")

  file(INSTALL "${script}" DESTINATION "${folder}" RENAME uninstall
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  set(files "")
  set(made "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    foreach(path IN LISTS earlier)
      if(path MATCHES "/$")
        string(REGEX REPLACE "/$" "" path "${path}")
        list(APPEND made "${path}")
      else()
        list(APPEND files "${path}")
      endif()
    endforeach()
  endif()

  foreach(path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    quillora_record_absolute(path "${path}")
    cmake_path(GET path PARENT_PATH parent)
    if(NOT parent IN_LIST quillora_record_looked_at)
      message(FATAL_ERROR "The install put ${path} in a folder that the"
        " install record was not told of: name it in"
        " quillora_install_record_begin (cmake/install-record.cmake).")
    endif()
    list(APPEND files "${path}")
  endforeach()
  foreach(path IN LISTS quillora_record_absent)
    if(IS_DIRECTORY "${path}")
      list(APPEND made "${path}")
    endif()
  endforeach()

  list(REMOVE_ITEM files "${record}")
  list(APPEND files "${record}")
  list(REMOVE_DUPLICATES files)
  list(REMOVE_DUPLICATES made)
  list(SORT made)
  list(REVERSE made)
  list(TRANSFORM made APPEND "/")

  message(STATUS "Installing: ${record}")
  list(JOIN files "\n" text)
  if(made)
    list(JOIN made "\n" folders)
    string(APPEND text "\n${folders}")
  endif()
  file(WRITE "${record}" "${text}\n")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${record}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
