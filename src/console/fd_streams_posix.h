// Byte streams on POSIX file descriptors, read and written with read(2) and
// write(2), or with calls of the same form that a test gives in their place
// to make a signal interrupt them or a descriptor refuse to wait.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

#include "byte_streams.h"

namespace quillora {

using ReadCall = ssize_t (*)(int fd, void* buffer, std::size_t size);
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Reads from an open file descriptor with `read_call`, retrying reads cut short
// by a signal (EINTR) and waiting (poll) on a descriptor that its owner made
// non-blocking (EAGAIN). Any other failure is the read's error.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd, ReadCall read_call = ::read)
      : fd_(fd), read_(read_call) {}
  IoResult read(char* buffer, std::size_t size) override;

 private:
  int fd_;
  ReadCall read_;
};

// Writes to an open file descriptor with `write_call`, resuming partial and
// interrupted writes and waiting on a descriptor that its owner made
// non-blocking. A write that moves nothing is EIO rather than a spin.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd, WriteCall write_call = ::write)
      : fd_(fd), write_(write_call) {}
  IoResult write(const char* data, std::size_t size) override;

 private:
  int fd_;
  WriteCall write_;
};

}  // namespace quillora
