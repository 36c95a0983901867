#include "output_buffer.h"

namespace quillora {

OutputBuffer::OutputBuffer(ByteSink& sink) : sink_(sink) {
  data_.reserve(kCapacity);
}

IoResult OutputBuffer::append(std::string_view text) {
  IoResult written;
  if (text.size() > kCapacity - data_.size()) {
    written = flush();
    if (written.error != 0) return written;
    // Text as large as the whole buffer is not copied through it.
    if (text.size() >= kCapacity) {
      const IoResult direct = write_out(text);
      return {.bytes = written.bytes + direct.bytes, .error = direct.error};
    }
  }
  data_.append(text);
  return written;
}

IoResult OutputBuffer::flush() {
  const IoResult written = write_out(data_);
  data_.clear();
  return written;
}

IoResult OutputBuffer::write_out(std::string_view text) {
  if (text.empty()) return {};
  const IoResult put = sink_.write(text.data(), text.size());
  if (put.bytes > 0) last_written_ = text[put.bytes - 1];
  return put;
}

}  // namespace quillora
