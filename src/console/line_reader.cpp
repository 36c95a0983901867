#include "line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quillora {
namespace {

// Large reads keep system calls few, for scripted sessions and long lines.
constexpr std::size_t kReadSize = std::size_t{64} * 1024;

}  // namespace

IoResult LineReader::next_line(Line& line, std::size_t keep_bytes) {
  std::size_t searched = 0;  // unread bytes known to hold no terminator
  std::size_t dropped = 0;   // bytes of the line read past keep_bytes
  for (;;) {
    // Decided once a byte after the CR is here: waiting for one would have
    // held back the line that the CR ended.
    if (drop_line_feed_ && begin_ < end_) {
      if (buffer_[begin_] == '\n') ++begin_;
      drop_line_feed_ = false;
    }
    const char* const unread = buffer_.get() + begin_;
    const char* const read_end = buffer_.get() + end_;
    const char* const terminator =
        std::find_if(unread + searched, read_end, ends_line);
    if (terminator != read_end) {
      const auto size = static_cast<std::size_t>(terminator - unread);
      const std::size_t kept = std::min(size, keep_bytes);
      line = {.bytes = {unread, kept}, .cut = dropped > 0 || kept < size};
      drop_line_feed_ = *terminator == '\r';
      begin_ += size + 1;
      return {.bytes = dropped + size + 1};
    }
    searched = end_ - begin_;
    // Bytes past the ones kept can go, so that the buffer grows only for
    // lines that are kept whole.
    if (searched > keep_bytes) {
      dropped += searched - keep_bytes;
      searched = keep_bytes;
      end_ = begin_ + keep_bytes;
    }
    if (!read_more()) break;
  }
  if (ended_ && ended_->error != 0) return *ended_;
  // The input ended: the part of a line read is the answer.
  const std::size_t size = end_ - begin_;
  line = {.bytes = {buffer_.get() + begin_, size}, .cut = dropped > 0};
  begin_ = end_;
  return {.bytes = dropped + size};
}

bool LineReader::read_more() {
  if (ended_) return false;
  // Consumed bytes make room at the front: a scripted session of any length
  // reads through the first buffer, which grows only when a line fills it.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // Doubling copies each byte about once; where realloc moves a large
    // block's pages instead (glibc does), it copies none.
    const std::size_t capacity = std::max(2 * capacity_, kReadSize);
    char* const grown =
        static_cast<char*>(std::realloc(buffer_.get(), capacity));
    if (grown == nullptr) {
      ended_ = IoResult{.error = ENOMEM};
      return false;
    }
    (void)buffer_.release();  // realloc has taken it over
    buffer_.reset(grown);
    capacity_ = capacity;
  }
  const IoResult got = source_.read(buffer_.get() + end_, capacity_ - end_);
  end_ += got.bytes;
  if (got.bytes > 0) return true;
  ended_ = got;
  return false;
}

}  // namespace quillora
