# quillora_i386_way(RESULT COMPILER FOLDER FORCE): sets RESULT to "natively"
# when a tiny program that COMPILER builds, in FOLDER, runs here and says
# so, and otherwise, or when FORCE is true, to "under qemu", once a run of
# it under qemu-i386-static, with the host's own 32-bit runtimes, has said
# so; it stops the configuration, saying why, when neither runs it. A kernel that cannot run the program makes
# execvp hand it to /bin/sh, which fails on it as on a script, so the
# program's words are checked as well as its status.
function(quillora_i386_way result compiler folder force)
  set(words "a 32-bit x86 program ran")
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${folder}/probe.c"
       "#include <stdio.h>\nint main(void) { return puts(\"${words}\") < 0; }\n")
  execute_process(COMMAND ${compiler} -o "${folder}/probe" "${folder}/probe.c"
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${compiler} cannot build a tiny program:\n${errors}")
  endif()
  if(NOT force)
    execute_process(COMMAND "${folder}/probe" RESULT_VARIABLE status
                    OUTPUT_VARIABLE output ERROR_QUIET)
    if(status EQUAL 0 AND output STREQUAL "${words}\n")
      set(${result} natively PARENT_SCOPE)
      return()
    endif()
  endif()
  find_program(quillora_qemu_path qemu-i386-static)
  if(quillora_qemu_path)
    execute_process(COMMAND ${quillora_qemu_path} "${folder}/probe"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(status EQUAL 0 AND output STREQUAL "${words}\n")
      set(${result} "under qemu" PARENT_SCOPE)
      return()
    endif()
    set(errors "status ${status}, ${output}${errors}")
  else()
    set(errors "qemu-i386-static is not installed (qemu-user-static)")
  endif()
  if(force)
    set(native "")
  else()
    set(native "this machine cannot run it, and ")
  endif()
  message(FATAL_ERROR "An i386 program cannot run here: ${native}under "
                      "qemu-i386-static it failed: ${errors}")
endfunction()
