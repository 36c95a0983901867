// Byte streams: where the console's bytes come from and go to, and the one
// result that every read and write gives. The program reads and writes file
// standard streams (standard_streams.h); tests substitute in-memory streams.
#pragma once

#include <cstddef>

namespace quillora {

// The outcome of reading or writing: the bytes moved, and the platform's code
// for the failure that stopped it (an errno value on POSIX), 0 when there
// was none.
struct [[nodiscard]] IoResult {
  std::size_t bytes = 0;
  int error = 0;
};

// The system's own words for `error`, a code of an IoResult ("No space left
// on device"), without a final point or line break.
const char* error_text(int error);

// A source of input bytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads at most `size` bytes into `buffer`, waiting until at least one is
  // there. Returns 0 bytes and no error at the end of input, and the error
  // code of a failed read.
  virtual IoResult read(char* buffer, std::size_t size) = 0;
};

// A destination for output bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes, or reports how many went out before the error
  // that stopped it.
  virtual IoResult write(const char* data, std::size_t size) = 0;
};

}  // namespace quillora
