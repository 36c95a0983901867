// The arguments the program was started with, as text that a report can
// quote as it was typed: on POSIX the bytes given; on Windows those of the
// wide command line in UTF-8, whatever the ANSI code page, whose arguments
// have each character it lacks best-fitted or replaced ("中" as "?").
#pragma once

namespace quillora {

struct ProgramArguments {
  int count;                  // as main's argc
  const char* const* values;  // as main's argv, count of them
};

// The arguments of `argc` and `argv`, main's, valid until the program ends.
// Throws std::bad_alloc when memory runs out.
ProgramArguments program_arguments(int argc, char** argv);

}  // namespace quillora
