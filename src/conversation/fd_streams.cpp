#include "conversation/fd_streams.h"

#include <unistd.h>

#include <cerrno>

namespace quillora {

IoResult FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
  }
}

IoResult FdSink::write(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd_, data + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put < 0 && errno != EINTR) {
      return {done, errno};
    } else if (put == 0) {
      // A zero-byte write of a non-empty buffer means no progress is
      // possible; report it rather than spin.
      return {done, EIO};
    }
  }
  return {done, 0};
}

}  // namespace quillora
