// Runs the built quillora program end to end: bytes in, bytes out, status.
#pragma once

#include <string>
#include <vector>

namespace quillora::testing {

struct ProgramRun {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status;          // exit status, or 128 + signal number
};

// Runs the program with `input` as standard input, in an environment of
// `environment` ("NAME=value" entries) on top of LC_ALL=C.UTF-8.
ProgramRun run_program(const std::string& input,
                       const std::vector<std::string>& environment = {});

}  // namespace quillora::testing
