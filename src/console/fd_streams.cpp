#include "console/fd_streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {
namespace {

// A descriptor its owner made non-blocking reports EAGAIN instead of waiting;
// wait here for it to be ready, as a blocking one would. Returns false if
// even that fails.
bool wait_until_ready(int fd, short event) {
  pollfd ready{fd, event, 0};
  for (;;) {
    if (poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

bool should_wait(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

IoResult FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    const int error = errno;
    if (error == EINTR) continue;
    if (should_wait(error) && wait_until_ready(fd_, POLLIN)) continue;
    return {0, error};
  }
}

IoResult FdSink::write(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd_, data + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
      continue;
    }
    if (put == 0) {
      // A zero-byte write of a non-empty buffer means no progress is
      // possible; report it rather than spin.
      return {done, EIO};
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (should_wait(error) && wait_until_ready(fd_, POLLOUT)) continue;
    return {done, error};
  }
  return {done, 0};
}

bool same_terminal(int fd, int other_fd) {
  struct stat file;
  struct stat other_file;
  return isatty(fd) == 1 && isatty(other_fd) == 1 && fstat(fd, &file) == 0 &&
         fstat(other_fd, &other_file) == 0 &&
         file.st_rdev == other_file.st_rdev;
}

}  // namespace quillora
