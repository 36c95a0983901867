# The layers of src/, and what keeps each to the layers below it in every
# preset: include roots and a link alone (quillora_layer), an include check
# at every build and a link check when CMake configures.

# The layers from the bottom up: a layer links only layers of a lower rank, so
# console and numbers, both at the bottom, never link each other.
set(quillora_layer_ranks
  quillora_console 0
  quillora_numbers 0
  quillora_conversation 1
  quillora_command_line 2)

# The program each layer is linked alone into.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty_main.cpp
     CONTENT "int main() { return 0; }\n")

# Every include under src/ is checked before any of it is compiled, and again
# at every build after a file there changes: an include that climbs out of
# its folder ("../numbers/figures.h", or "console/../numbers/weight.h"
# through the symbolic link of an include root) finds a layer's header from
# any library. The check finds the files itself and lists them, and their
# folders, in a depfile, so that a file added or removed since CMake last ran
# makes it run again.
set(quillora_includes_stamp ${PROJECT_BINARY_DIR}/src/includes.stamp)
add_custom_command(
  OUTPUT ${quillora_includes_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DSTAMP=${quillora_includes_stamp}
          -DDEPFILE=${quillora_includes_stamp}.d
          -P ${PROJECT_SOURCE_DIR}/cmake/check-includes.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${quillora_includes_stamp}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/check-includes.cmake
  DEPFILE ${quillora_includes_stamp}.d
  COMMENT "Checking that no include under src/ climbs out of its folder"
  VERBATIM)
add_custom_target(quillora_includes DEPENDS ${quillora_includes_stamp})

# quillora_layer(TARGET HEADERS): makes the library TARGET a layer, of its
# rank in quillora_layer_ranks. What links TARGET includes src/HEADERS (its
# folder, or its header) by that name, through an include root of TARGET's
# own in the build folder holding one symbolic link, and finds no other part
# of src/. TARGET is also linked alone, every object of it, into an empty
# program, which fails on a call into anything TARGET does not link.
function(quillora_layer target headers)
  list(FIND quillora_layer_ranks ${target} at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${target} has no rank among the layers: give it one "
                        "in quillora_layer_ranks, in cmake/layers.cmake.")
  endif()
  math(EXPR at "${at} + 1")
  list(GET quillora_layer_ranks ${at} rank)
  set_property(TARGET ${target} PROPERTY QUILLORA_LAYER_RANK ${rank})
  set_property(GLOBAL APPEND PROPERTY QUILLORA_LAYERS ${target})
  add_dependencies(${target} quillora_includes)

  set(root ${PROJECT_BINARY_DIR}/src/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${headers} ${root}/${headers}
       SYMBOLIC)
  target_include_directories(${target} INTERFACE ${root})
  add_executable(${target}_alone ${PROJECT_BINARY_DIR}/empty_main.cpp)
  target_link_libraries(${target}_alone PRIVATE
                        "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

# quillora_linked_targets(OUT ITEM...): the targets that link items name, in
# generator expressions too ($<LINK_ONLY:ICU::uc>): every word of an item that
# is the name of a target, an alias taken for the target it stands for.
function(quillora_linked_targets out)
  set(targets "")
  foreach(item IN LISTS ARGN)
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" words
           "${item}")
    foreach(word IN LISTS words)
      if(TARGET ${word})
        get_target_property(aliased ${word} ALIASED_TARGET)
        if(aliased)
          set(word ${aliased})
        endif()
        list(APPEND targets ${word})
      endif()
    endforeach()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Once every target exists: each layer, with all it links directly or through
# targets that are not layers (an interface library, say), links only layers
# of a lower rank. The layers it links are checked in their own turn.
function(quillora_check_layer_links)
  get_property(layers GLOBAL PROPERTY QUILLORA_LAYERS)
  foreach(layer IN LISTS layers)
    get_property(rank TARGET ${layer} PROPERTY QUILLORA_LAYER_RANK)
    get_property(links TARGET ${layer} PROPERTY LINK_LIBRARIES)
    get_property(interface TARGET ${layer} PROPERTY INTERFACE_LINK_LIBRARIES)
    quillora_linked_targets(pending ${links} ${interface})
    # through_LAYER_TARGET: the target LAYER reaches TARGET through, if any.
    foreach(linked IN LISTS pending)
      set(through_${layer}_${linked} "")
    endforeach()
    set(seen ${layer})
    while(pending)
      list(POP_FRONT pending linked)
      if(linked IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${linked})
      get_property(is_layer TARGET ${linked} PROPERTY QUILLORA_LAYER_RANK SET)
      if(is_layer)
        get_property(linked_rank TARGET ${linked} PROPERTY QUILLORA_LAYER_RANK)
        if(NOT linked_rank LESS rank)
          message(SEND_ERROR "${layer} (rank ${rank}) links ${linked} (rank "
            "${linked_rank})${through_${layer}_${linked}}, but a layer links "
            "only layers of a lower rank (cmake/layers.cmake): remove the "
            "link, or move the code that needs it up to a higher layer.")
        endif()
      else()
        get_property(passed TARGET ${linked} PROPERTY INTERFACE_LINK_LIBRARIES)
        quillora_linked_targets(more ${passed})
        foreach(next IN LISTS more)
          if(NOT DEFINED through_${layer}_${next})
            set(through_${layer}_${next} " through ${linked}")
          endif()
        endforeach()
        list(APPEND pending ${more})
      endif()
    endwhile()
  endforeach()
endfunction()
cmake_language(DEFER CALL quillora_check_layer_links)
