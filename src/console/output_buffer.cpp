#include "console/output_buffer.h"

#include <cstring>

namespace quillora {

OutputBuffer::OutputBuffer(ByteSink& sink)
    : sink_(sink),
      // Left uninitialised: zeroing would touch all of it at start-up.
      data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

int OutputBuffer::flush_then_append(std::string_view text) {
  if (text.empty()) return 0;
  if (const int error = flush()) return error;
  // Text larger than the whole buffer goes straight to the sink rather than
  // being copied through it piece by piece.
  if (text.size() >= kCapacity) return write_out(text.data(), text.size());
  std::memcpy(data_.get(), text.data(), text.size());
  size_ = text.size();
  return 0;
}

int OutputBuffer::flush() {
  if (size_ == 0) return 0;
  const std::size_t size = size_;
  size_ = 0;
  return write_out(data_.get(), size);
}

int OutputBuffer::write_out(const char* data, std::size_t size) {
  const IoResult put = sink_.write(data, size);
  if (put.bytes > 0) last_written_ = data[put.bytes - 1];
  return put.error;
}

}  // namespace quillora
