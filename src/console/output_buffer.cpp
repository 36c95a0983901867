#include "output_buffer.h"

namespace quillora {

OutputBuffer::OutputBuffer(ByteSink& sink)
    : sink_(sink),
      // Left uninitialised: zeroing would touch all of it at start-up.
      data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

int OutputBuffer::flush_then_append(std::string_view text) {
  if (const int error = flush()) return error;
  // Text as large as the whole buffer is not copied through it.
  if (text.size() >= kCapacity) return write_out(text);
  std::memcpy(data_.get(), text.data(), text.size());
  size_ = text.size();
  return 0;
}

int OutputBuffer::flush() {
  const std::string_view buffered(data_.get(), size_);
  size_ = 0;
  return write_out(buffered);
}

int OutputBuffer::write_out(std::string_view text) {
  if (text.empty()) return 0;
  const IoResult put = sink_.write(text.data(), text.size());
  if (put.bytes > 0) last_written_ = text[put.bytes - 1];
  return put.error;
}

}  // namespace quillora
