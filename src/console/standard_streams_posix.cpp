// The standard streams on POSIX systems: file descriptors 0, 1 and 2.

#include <sys/stat.h>
#include <unistd.h>

#include "fd_streams_posix.h"
#include "standard_streams.h"

namespace quillora {
namespace {

// Whether both descriptors are open on one and the same terminal.
bool same_terminal(int fd, int other_fd) {
  struct stat file;
  struct stat other_file;
  return isatty(fd) == 1 && isatty(other_fd) == 1 && fstat(fd, &file) == 0 &&
         fstat(other_fd, &other_file) == 0 &&
         file.st_rdev == other_file.st_rdev;
}

}  // namespace

ByteSource& standard_input() {
  static FdSource input(STDIN_FILENO);
  return input;
}

ByteSink& standard_output() {
  static FdSink output(STDOUT_FILENO);
  return output;
}

ByteSink& standard_error() {
  static FdSink errors(STDERR_FILENO);
  return errors;
}

bool outputs_share_a_terminal() {
  return same_terminal(STDOUT_FILENO, STDERR_FILENO);
}

}  // namespace quillora
