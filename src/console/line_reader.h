// Splits a byte source into answer lines. A line ends at LF, at CR LF or at a
// lone CR; a CR ends its line at once, and an LF that follows it later is
// dropped as the rest of that terminator.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_streams.h"

namespace quillora {

class LineReader {
 public:
  explicit LineReader(ByteSource& source) : source_(source) {}

  // True when the next line is already buffered, so next_line() returns it
  // without reading (and so without waiting). Never reads, but settles what
  // it can of the buffer on the way: a pending LF, the bytes scanned.
  bool line_buffered();

  // Returns the next line without its terminator, valid until the next call.
  // Input that ends inside a line gives the part read. Returns nothing at the
  // end of input before any byte of a line, or when reading fails; error()
  // tells which.
  std::optional<std::string_view> next_line();

  // The errno value of the read that failed, or 0.
  int error() const { return error_; }

 private:
  // Finds the terminator of the line at begin_, scanning only bytes not
  // scanned before. Returns its position or npos.
  std::size_t find_terminator();
  // Appends one chunk from the source. Returns false at the end of input or
  // on a read error.
  bool read_chunk();
  // Drops an LF that completes a CR LF split across two lines' reads.
  void skip_pending_line_feed();

  // Doubles the buffer, keeping its bytes.
  void grow();

  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;      // bytes held in buffer_
  std::size_t capacity_ = 0;  // bytes allocated for buffer_
  std::size_t begin_ = 0;     // first byte of the unread line
  std::size_t scanned_ = 0;   // bytes from begin_ known to hold no terminator
  bool after_cr_ = false;     // the last line ended at a CR
  bool at_end_ = false;       // the source has reported its end or an error
  int error_ = 0;
};

}  // namespace quillora
