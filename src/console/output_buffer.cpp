#include "console/output_buffer.h"

#include <cstring>

namespace quillora {

OutputBuffer::OutputBuffer(ByteSink& sink)
    : sink_(sink),
      // Left uninitialised: zeroing would touch all of it at start-up.
      data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

int OutputBuffer::append_to_full(std::string_view text) {
  if (text.empty()) return 0;
  if (const int error = flush()) return error;
  // Text larger than the whole buffer goes straight to the sink rather than
  // being copied through it piece by piece.
  if (text.size() >= kCapacity) {
    return sink_.write(text.data(), text.size()).error;
  }
  std::memcpy(data_.get(), text.data(), text.size());
  size_ = text.size();
  return 0;
}

int OutputBuffer::flush() {
  if (size_ == 0) return 0;
  const IoResult put = sink_.write(data_.get(), size_);
  size_ = 0;
  return put.error;
}

}  // namespace quillora
