// The process's standard streams, as the console reads and writes them, and
// what the platform says of them. Each stream is made the first time it is
// asked for, in static storage: asking allocates nothing, so that even the
// report that memory ran out has somewhere to go. The platform's own file
// (standard_streams_posix.cpp, standard_streams_windows.cpp) says how they
// reach the system.
#pragma once

#include "byte_streams.h"

namespace quillora {

// Standard input: the answers, as typed.
ByteSource& standard_input();

// Standard output: the dialogue.
ByteSink& standard_output();

// Standard error: the reports.
ByteSink& standard_error();

// Whether standard output and standard error show on one terminal, as they
// do in an interactive shell: a report after a prompt then starts on a line
// of its own.
bool outputs_share_a_terminal();

}  // namespace quillora
