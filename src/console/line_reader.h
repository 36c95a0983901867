// Splits a byte source into answer lines. A line ends at LF, at CR LF or at a
// lone CR. A CR ends its line at once; an LF that comes right after it is
// then dropped as the rest of that terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    bool cut = false;        // the line was longer than bytes
  };

  explicit LineReader(ByteSource& source) : source_(source) {}

  // Reads the next line into `line`, valid until the next call, keeping only
  // its first `keep_bytes` bytes: the rest is read and dropped, so a line of
  // any length then takes no more memory than that. Input that ends inside a
  // line gives the part read. Returns the bytes that the line took in the
  // input with its terminator (0 at the end of input), or the errno value of
  // a failed read, even inside a line: a line cut short by an error is no
  // answer. Once the input has ended, every later call says so again. A
  // line that does not fit in memory is the failure ENOMEM.
  IoResult next_line(Line& line, std::size_t keep_bytes = SIZE_MAX);

  // Whether next_line can answer without reading, and so without waiting:
  // a whole line is held, or the input has ended. Inline, as it is asked
  // before every line and mostly passes over a byte or two.
  bool line_ready() const {
    if (ended_) return true;
    const char* unread = buffer_.get() + begin_;
    const char* const read_end = buffer_.get() + end_;
    // An LF after a CR belongs to the line that the CR ended.
    if (drop_line_feed_ && unread != read_end && *unread == '\n') ++unread;
    for (; unread != read_end; ++unread) {
      if (ends_line(*unread)) return true;
    }
    return false;
  }

 private:
  // Whether `byte` ends a line. LF and CR are below every printable byte:
  // one comparison passes those.
  static bool ends_line(char byte) {
    return static_cast<unsigned char>(byte) <= '\r' &&
           (byte == '\n' || byte == '\r');
  }

  // Reads more input after the bytes held; false once the input has ended
  // or the buffer could not grow.
  bool read_more();

  struct FreeBlock {
    void operator()(char* block) const { std::free(block); }
  };

  ByteSource& source_;
  std::unique_ptr<char[], FreeBlock> buffer_;  // from realloc
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  bool drop_line_feed_ = false;  // the last line ended at a CR
  // Once the input has ended: how, with no error at the end of input.
  std::optional<IoResult> ended_;
};

}  // namespace quillora
