#include "output_buffer.h"

namespace quillora {

OutputBuffer::OutputBuffer(ByteSink& sink)
    : sink_(sink),
      // Left uninitialised: zeroing would touch all of it at start-up.
      data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

IoResult OutputBuffer::flush_then_append(std::string_view text) {
  const IoResult flushed = flush();
  if (flushed.error != 0) return flushed;
  // Text as large as the whole buffer is not copied through it.
  if (text.size() >= kCapacity) {
    const IoResult direct = write_out(text);
    return {.bytes = flushed.bytes + direct.bytes, .error = direct.error};
  }
  std::memcpy(data_.get(), text.data(), text.size());
  size_ = text.size();
  return flushed;
}

IoResult OutputBuffer::flush() {
  const std::string_view buffered(data_.get(), size_);
  size_ = 0;
  return write_out(buffered);
}

IoResult OutputBuffer::write_out(std::string_view text) {
  if (text.empty()) return {};
  const IoResult put = sink_.write(text.data(), text.size());
  if (put.bytes > 0) last_written_ = text[put.bytes - 1];
  return put;
}

}  // namespace quillora
