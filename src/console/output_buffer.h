// A fixed-size output buffer in front of a byte sink, so that a scripted
// session makes one write per buffer-full rather than one per message.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "byte_streams.h"
#include "sizes.h"

namespace quillora {

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = piece_size;

  // Throws std::bad_alloc when there is no memory for the buffer.
  explicit OutputBuffer(ByteSink& sink);

  // Adds `text` to the output, writing the buffer out when it fills; text
  // as large as the whole buffer goes straight to the sink. Returns the
  // error code of a failed write (IoResult's), 0 when there was none.
  [[nodiscard]] int append(std::string_view text) {
    // Here, so that the usual case, a piece that fits, is inlined into the
    // callers: a menu pass appends a dozen pieces.
    if (text.size() > kCapacity - size_) return flush_then_append(text);
    if (!text.empty())
      std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return 0;
  }

  // Writes out everything buffered, with the same result as append.
  [[nodiscard]] int flush();

  // Whether the last byte that reached the sink was a line feed, or none has.
  bool at_line_start() const { return last_written_ == '\n'; }

 private:
  // append for text that does not fit in the room left.
  int flush_then_append(std::string_view text);
  // Writes `text` to the sink, noting the last byte that went out.
  int write_out(std::string_view text);

  ByteSink& sink_;
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  char last_written_ = '\n';
};

}  // namespace quillora
