// Splits a byte source into answer lines. A line ends at LF, at CR LF or at a
// lone CR; a CR ends its line at once, and an LF that follows it later is
// dropped as the rest of that terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "console/byte_streams.h"

namespace quillora {

// Frees a block that came from malloc or realloc.
struct FreeBlock {
  void operator()(char* block) const { std::free(block); }
};

// A line that outlives the reader's next line: the block it was read into,
// handed over, or a copy of a short one. Moving it keeps view() where it is.
class KeptLine {
 public:
  KeptLine() = default;
  KeptLine(std::unique_ptr<char[], FreeBlock> block, std::size_t size)
      : block_(std::move(block)), size_(size) {}

  std::string_view view() const { return {block_.get(), size_}; }

 private:
  std::unique_ptr<char[], FreeBlock> block_;
  std::size_t size_ = 0;
};

class LineReader {
 public:
  // A line without its terminator.
  struct Line {
    std::string_view bytes;  // the line, or only its first keep_bytes bytes
    bool cut = false;        // the line was longer than bytes
  };

  explicit LineReader(ByteSource& source) : source_(source) {}

  // Looks for the end of the next line among the bytes already read, without
  // reading. True when it is there, so next_line() returns the line without
  // waiting; next_line() then takes it without searching again. Drops on
  // the way the LF of a CR LF split across two reads.
  bool find_buffered_line();

  // Returns the next line, valid until the next call. Only its first
  // `keep_bytes` bytes are kept: the rest is read and discarded, so a line
  // of any length takes no more memory than that, and `cut` says so. Input
  // that ends inside a line gives the part read. Returns nothing at the end
  // of input before any byte of a line, and when a read fails, even inside a
  // line: a line cut short by an error is not an answer. error() tells
  // which. Throws std::bad_alloc when the line does not fit in memory.
  std::optional<Line> next_line(std::size_t keep_bytes = SIZE_MAX);

  // Hands over the bytes of the line that next_line() returned last, so they
  // stay valid after later lines. A line longer than a read chunk is handed
  // over in the block it was read into (the reader starts a new one for
  // what follows it); a shorter one is copied. Throws std::bad_alloc when
  // memory runs out.
  // REQUIRES: next_line() returned a line, and has not been called since.
  KeptLine take_line();

  // The errno value of the read that failed, or 0.
  [[nodiscard]] int error() const { return error_; }

 private:
  // Appends one chunk from the source. Returns false at the end of input or
  // on a read error.
  bool read_chunk();
  // Doubles the buffer, keeping its bytes.
  void grow();
  // Drops an LF that completes a CR LF split across two lines' reads.
  void skip_pending_line_feed();

  ByteSource& source_;
  std::unique_ptr<char[], FreeBlock> buffer_;
  std::size_t size_ = 0;      // bytes held in buffer_
  std::size_t capacity_ = 0;  // bytes allocated for buffer_
  std::size_t begin_ = 0;     // first byte of the unread line
  std::size_t scanned_ = 0;   // bytes from begin_ known to hold no terminator
  std::size_t end_ = 0;       // the unread line's terminator, once found
  bool end_found_ = false;    // end_ holds the terminator's position
  bool after_cr_ = false;     // the last line ended at a CR
  bool at_end_ = false;       // the source has reported its end or an error
  int error_ = 0;
  std::size_t line_begin_ = 0;  // where the line last returned starts
  std::size_t line_size_ = 0;   // and how many of its bytes were returned
};

}  // namespace quillora
