#include "fd_streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {
namespace {

// After a read or write failed with `error`: 0 to try again, or the error to
// report. A signal only interrupted the call; a non-blocking descriptor says
// EAGAIN instead of waiting, so wait here until it is ready.
int retry_after(int error, int fd, short event) {
  if (error == EINTR) return 0;
  if (error != EAGAIN && error != EWOULDBLOCK) return error;
  pollfd ready{fd, event, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

IoResult FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return {.bytes = static_cast<std::size_t>(got)};
    if (const int error = retry_after(errno, fd_, POLLIN)) {
      return {.error = error};
    }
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
    // A zero-byte write of a non-empty buffer means that no progress is
    // possible: report it rather than spin.
    const int error = put == 0 ? EIO : retry_after(errno, fd_, POLLOUT);
    if (error != 0) return {.bytes = done, .error = error};
  }
  return {.bytes = done};
}

bool same_terminal(int fd, int other_fd) {
  struct stat file;
  struct stat other_file;
  return isatty(fd) == 1 && isatty(other_fd) == 1 && fstat(fd, &file) == 0 &&
         fstat(other_fd, &other_file) == 0 &&
         file.st_rdev == other_file.st_rdev;
}

}  // namespace quillora
