// Splits a byte source into answer lines. A line ends at LF, at CR LF or at a
// lone CR. A CR ends its line at once; an LF that comes right after it is
// then dropped as the rest of that terminator.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "byte_streams.h"

namespace quillora {

class LineReader {
 public:
  // A line without its terminator.
  struct Line {
    std::string_view bytes;  // the line, or only its first keep_bytes bytes
    bool whole = true;       // bytes is all of the line
  };

  // What asking for a line gave: the line, or nothing once the input has
  // ended, or a read failed with `error` (0 at the end of input).
  struct [[nodiscard]] Result {
    std::optional<Line> line;
    int error = 0;
  };

  // The call that grows the buffer: realloc, or one of the same form that a
  // test gives in its place to make it fail.
  using GrowCall = void* (*)(void* block, std::size_t size);
  static void* realloc_block(void* block, std::size_t size) {
    return std::realloc(block, size);
  }

  explicit LineReader(ByteSource& source, GrowCall grow_call = realloc_block)
      : source_(source), grow_(grow_call) {}

  // Reads the next line, valid until the next call, keeping only its first
  // `keep_bytes` bytes: the rest is read and dropped, so a line of any length
  // then takes no more memory than that. Input that ends inside a line gives
  // the part read. A read that fails, even inside a line, gives its error: a
  // line cut short by an error is no answer. Once the input has ended, every
  // later call says so again without reading. Throws std::bad_alloc when a
  // line kept whole does not fit in memory.
  Result next_line(std::size_t keep_bytes = SIZE_MAX);

  // Whether next_line can answer without reading, and so without waiting:
  // a whole line is held, or the input has ended. Inline, as it is asked
  // before every line and mostly passes over a byte or two.
  bool line_ready() const {
    if (ended_) return true;
    const std::size_t start = unread_line_start();
    const char* const from = buffer_.get() + start;
    const std::size_t left = end_ - start;
    return left > 0 && (std::memchr(from, '\n', left) != nullptr ||
                        std::memchr(from, '\r', left) != nullptr);
  }

 private:
  // Where the next line starts in the buffer: at the first unread byte, or
  // after it when it is the LF of a CR LF whose CR ended the last line.
  std::size_t unread_line_start() const {
    const bool line_feed_of_last_line =
        drop_line_feed_ && begin_ < end_ && buffer_[begin_] == '\n';
    return begin_ + (line_feed_of_last_line ? 1 : 0);
  }

  // The index of the terminator of the line that starts at `start`, looking
  // only past its first `searched` bytes, which hold none; end_ when the
  // bytes held end before the line does. memchr finds the first LF, and a
  // CR only before it: a long line is searched at memchr's speed, where a
  // search byte by byte for either took 4 instructions a byte (callgrind).
  std::size_t terminator(std::size_t start, std::size_t searched) const {
    const char* const from = buffer_.get() + start + searched;
    const auto left = end_ - start - searched;
    if (left == 0) return end_;  // no buffer yet, or every byte searched
    const auto* line_feed =
        static_cast<const char*>(std::memchr(from, '\n', left));
    const auto before = line_feed != nullptr
                            ? static_cast<std::size_t>(line_feed - from)
                            : left;
    const auto* found =
        static_cast<const char*>(std::memchr(from, '\r', before));
    if (found == nullptr) found = from + before;
    return static_cast<std::size_t>(found - buffer_.get());
  }

  // Reads more input after the bytes held; false once the input has ended.
  bool read_more();

  struct FreeBlock {
    void operator()(char* block) const { std::free(block); }
  };

  ByteSource& source_;
  GrowCall grow_;
  std::unique_ptr<char[], FreeBlock> buffer_;  // from grow_
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  bool drop_line_feed_ = false;  // the last line ended at a CR
  bool ended_ = false;           // the input has ended, or a read failed
  int ended_by_ = 0;             // the read's error code, 0 at the end
};

}  // namespace quillora
