#include "fd_streams_posix.h"

#include <poll.h>

#include <cerrno>
#include <optional>

namespace quillora {
namespace {

// After a read or write of `fd` failed and set errno: nothing when the call
// is to be tried again, or the failure to report, after the `done` bytes
// moved before it. A signal only interrupted the call; a non-blocking
// descriptor says EAGAIN instead of waiting, so wait here until it is ready.
std::optional<IoResult> failure(std::size_t done, int fd, short event) {
  const int error = errno;
  if (error == EINTR) return std::nullopt;
  if (error == EAGAIN || error == EWOULDBLOCK) {
    pollfd ready{fd, event, 0};
    if (poll(&ready, 1, -1) >= 0 || errno == EINTR) return std::nullopt;
  }
  return IoResult{.bytes = done, .error = errno};
}

}  // namespace

IoResult FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read_(fd_, buffer, size);
    if (got >= 0) return {.bytes = static_cast<std::size_t>(got)};
    if (const std::optional<IoResult> failed = failure(0, fd_, POLLIN)) {
      return *failed;
    }
  }
}

IoResult FdSink::write(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = write_(fd_, data + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
      continue;
    }
    // A zero-byte write of a non-empty buffer means that no progress is
    // possible: report it rather than spin.
    if (put == 0) return {.bytes = done, .error = EIO};
    if (const std::optional<IoResult> failed = failure(done, fd_, POLLOUT)) {
      return *failed;
    }
  }
  return {.bytes = done};
}

}  // namespace quillora
