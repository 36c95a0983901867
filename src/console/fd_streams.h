// Byte streams over POSIX file descriptors: standard input, output and error.
#pragma once

#include <cstddef>

#include "byte_streams.h"

namespace quillora {

// Reads from an open file descriptor, retrying reads cut short by a signal
// and waiting on a descriptor that its owner made non-blocking.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  IoResult read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// Writes to an open file descriptor, resuming partial and interrupted writes
// and waiting on a descriptor that its owner made non-blocking.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  IoResult write(const char* data, std::size_t size) override;

 private:
  int fd_;
};

// Whether both descriptors are open on one and the same terminal, as standard
// output and standard error are in an interactive shell.
bool same_terminal(int fd, int other_fd);

}  // namespace quillora
