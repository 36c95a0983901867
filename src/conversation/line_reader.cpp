#include "conversation/line_reader.h"

#include <cstring>

namespace quillora {
namespace {

// Large reads keep the system call count low for scripted sessions and long
// lines alike.
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

}  // namespace

bool LineReader::line_buffered() {
  skip_pending_line_feed();
  return find_terminator() != std::string::npos;
}

std::optional<std::string_view> LineReader::next_line() {
  for (;;) {
    skip_pending_line_feed();
    const std::size_t end = find_terminator();
    if (end != std::string::npos) {
      const std::string_view line(buffer_.data() + begin_, end - begin_);
      after_cr_ = buffer_[end] == '\r';
      begin_ = end + 1;
      scanned_ = 0;
      return line;
    }
    if (!read_chunk()) break;
  }
  if (begin_ == buffer_.size()) return std::nullopt;
  // The input ended inside a line: that part is the answer.
  const std::string_view line(buffer_.data() + begin_, buffer_.size() - begin_);
  begin_ = buffer_.size();
  scanned_ = 0;
  return line;
}

std::size_t LineReader::find_terminator() {
  const char* from = buffer_.data() + begin_ + scanned_;
  const std::size_t left = buffer_.size() - begin_ - scanned_;
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a counted search
  const void* lf = std::memchr(from, '\n', left);
  const std::size_t lf_left =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : left;
  // Only look for a CR before the first LF: anything later is not first.
  const void* cr = std::memchr(from, '\r', lf_left);
  if (cr)
    return static_cast<std::size_t>(static_cast<const char*>(cr) -
                                    buffer_.data());
  if (lf)
    return static_cast<std::size_t>(static_cast<const char*>(lf) -
                                    buffer_.data());
  scanned_ += left;
  return std::string::npos;
}

bool LineReader::read_chunk() {
  if (at_end_) return false;
  // Move the unread part to the front so the buffer only ever holds one
  // line's worth of bytes plus one chunk.
  if (begin_ > 0) {
    buffer_.erase(0, begin_);
    begin_ = 0;
  }
  const std::size_t old_size = buffer_.size();
  buffer_.resize(old_size + kChunkSize);
  const IoResult got = source_.read(buffer_.data() + old_size, kChunkSize);
  buffer_.resize(old_size + got.bytes);
  if (got.bytes > 0) return true;
  at_end_ = true;
  error_ = got.error;
  return false;
}

void LineReader::skip_pending_line_feed() {
  // Decided only once a byte after the CR is here: waiting for one would
  // hold back the line the CR ended.
  if (!after_cr_ || begin_ == buffer_.size()) return;
  if (buffer_[begin_] == '\n') ++begin_;
  after_cr_ = false;
}

}  // namespace quillora
