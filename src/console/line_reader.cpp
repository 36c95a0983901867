#include "console/line_reader.h"

#include <algorithm>
#include <cstring>

#include "console/large_blocks.h"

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
      const std::string_view line(buffer_.get() + begin_, end - begin_);
      after_cr_ = buffer_[end] == '\r';
      begin_ = end + 1;
      scanned_ = 0;
      return line;
    }
    if (!read_chunk()) break;
  }
  if (begin_ == size_) return std::nullopt;
  // The input ended inside a line: that part is the answer.
  const std::string_view line(buffer_.get() + begin_, size_ - begin_);
  begin_ = size_;
  scanned_ = 0;
  return line;
}

std::size_t LineReader::find_terminator() {
  const std::size_t left = size_ - begin_ - scanned_;
  if (left == 0) return std::string::npos;  // also before the first read
  const char* from = buffer_.get() + begin_ + scanned_;
  const void* lf = std::memchr(from, '\n', left);
  const std::size_t lf_left =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : left;
  // Only look for a CR before the first LF: anything later is not first.
  const void* cr = std::memchr(from, '\r', lf_left);
  const void* terminator = cr ? cr : lf;
  if (terminator == nullptr) {
    scanned_ += left;
    return std::string::npos;
  }
  const auto position = static_cast<std::size_t>(
      static_cast<const char*>(terminator) - buffer_.get());
  // No terminator comes before it, so when asked again (next_line after
  // line_buffered) the search starts right at it.
  scanned_ = position - begin_;
  return position;
}

bool LineReader::read_chunk() {
  if (at_end_) return false;
  // Move the unread part to the front and read into the room after it, so
  // the buffer grows only when a single line fills it: a scripted session
  // of any length reads through the first chunk's buffer.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, size_ - begin_);
    size_ -= begin_;
    begin_ = 0;
  }
  if (size_ == capacity_) grow();
  const IoResult got = source_.read(buffer_.get() + size_, capacity_ - size_);
  size_ += got.bytes;
  if (got.bytes > 0) return true;
  at_end_ = true;
  error_ = got.error;
  return false;
}

void LineReader::grow() {
  // A new block, not realloc: it is advised before anything is written to
  // it, and copying a long line is cheaper than faulting it in page by page
  // (realloc moves the old pages over, which splits the huge ones).
  const std::size_t capacity = std::max(2 * capacity_, kChunkSize);
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  advise_huge_pages(grown.get(), capacity);
  std::copy(buffer_.get(), buffer_.get() + size_, grown.get());
  buffer_ = std::move(grown);
  capacity_ = capacity;
}

void LineReader::skip_pending_line_feed() {
  // Decided only once a byte after the CR is here: waiting for one would
  // hold back the line the CR ended.
  if (!after_cr_ || begin_ == size_) return;
  if (buffer_[begin_] == '\n') ++begin_;
  after_cr_ = false;
}

}  // namespace quillora
