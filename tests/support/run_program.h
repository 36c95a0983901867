// Runs the built quillora program end to end: bytes in, bytes out, status.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace quillora::testing {

struct ProgramRun {
  std::string output;     // standard output
  std::string errors;     // standard error
  int status;             // exit status, or 128 + signal number
  long peak_rss_kib = 0;  // the most memory the program held, in KiB
};

// How the program's standard streams and environment are set up.
struct ProgramSetup {
  // The program's whole environment, "NAME=value" entries: nothing of the
  // test's own environment reaches it.
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
  // When set, standard input is this file (a directory, say) instead of the
  // input given to run_program.
  std::string input_path;
  bool close_input = false;
  // When set, standard output goes to this file and is not captured.
  std::string output_path;
  // Starts the program with SIGPIPE ignored, as a parent that ignores it
  // leaves it; otherwise with the default action.
  bool ignore_sigpipe = false;
  // When not negative, standard input is this descriptor (a socket, say).
  int input_fd = -1;
  // When not 0, the program's address space is limited to this many bytes.
  std::size_t address_space_limit = 0;
  // When set, the program run instead of the one under test (a build of it
  // without sanitizers, say).
  const char* program = nullptr;
  // The arguments after the program's name.
  std::vector<std::string> arguments;
};

// How `program` is started, named "quillora" in its argv[0]: the file to
// execute and the arguments before the program's own, with a null pointer
// after them for the caller to replace or keep. Where an emulator runs the
// build's programs (a build for another CPU), that is the emulator, with the
// program among its arguments.
struct ProgramCommand {
  const char* file;
  std::vector<char*> argv;
};
ProgramCommand program_command(const char* program);

// Runs the program with `input` as standard input.
ProgramRun run_program(const std::string& input,
                       const ProgramSetup& setup = {});

struct PipedRun {
  std::string received;  // what the reader took before closing the pipe
  std::string errors;
  int status;
};

// Runs the program with its standard output into a pipe whose reader takes
// `bytes` bytes and then closes it, as `quillora | head -c N` does. Of
// `setup`, only the environment and the SIGPIPE setting are used.
PipedRun run_program_into_pipe(const std::string& input, std::size_t bytes,
                               const ProgramSetup& setup = {});

// Runs the program with standard input and output on pipes whose program
// ends are non-blocking. The input is written only after `delay`, and the
// output read only after `delay` more.
PipedRun run_program_through_nonblocking_pipes(const std::string& input,
                                               std::chrono::milliseconds delay);

}  // namespace quillora::testing
