// A fixed-size output buffer in front of a byte sink, so that a scripted
// session makes one write per buffer-full rather than one per message.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/byte_streams.h"

namespace quillora {

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  // Throws std::bad_alloc when there is no memory for the buffer.
  explicit OutputBuffer(ByteSink& sink);

  // Adds `text` to the output, writing the buffer out when it fills. Returns
  // the errno value of a failed write, or 0.
  [[nodiscard]] int append(std::string_view text) {
    // Defined here so that the usual case, a piece that fits, is inlined
    // into the callers: a menu pass appends a dozen pieces.
    if (text.empty() || text.size() > kCapacity - size_) {
      return flush_then_append(text);
    }
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return 0;
  }

  // Writes out everything buffered. Returns the errno value of a failed
  // write, or 0.
  [[nodiscard]] int flush();

  // Whether the last byte that reached the sink was a line feed, or none has.
  bool at_line_start() const { return last_written_ == '\n'; }

 private:
  // append for text that is empty or does not fit in the room left: writes
  // out the buffer, then buffers the text, or writes it straight out when it
  // is as large as the whole buffer.
  [[nodiscard]] int flush_then_append(std::string_view text);
  // Writes `size` bytes to the sink, noting the last one that went out.
  [[nodiscard]] int write_out(const char* data, std::size_t size);

  ByteSink& sink_;
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  char last_written_ = '\n';
};

}  // namespace quillora
