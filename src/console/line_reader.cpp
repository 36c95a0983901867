#include "line_reader.h"

#include <cstring>
#include <new>

#include "sizes.h"

namespace quillora {
namespace {

// Large reads keep system calls few, for scripted sessions and long lines.
constexpr std::size_t kReadSize = piece_size;

}  // namespace

LineReader::Result LineReader::next_line(std::size_t keep_bytes) {
  std::size_t searched = 0;  // bytes of the line known to hold no terminator
  bool dropped = false;      // bytes of the line were read past keep_bytes
  for (;;) {
    // Decided once a byte after the CR is here: waiting for one would have
    // held back the line that the CR ended.
    if (begin_ < end_) {
      begin_ = unread_line_start();
      drop_line_feed_ = false;
    }
    const std::size_t terminator_at = terminator(begin_, searched);
    if (terminator_at != end_) {
      const std::size_t size = terminator_at - begin_;
      const std::size_t kept = std::min(size, keep_bytes);
      const Line line{.bytes = {buffer_.get() + begin_, kept},
                      .whole = !dropped && kept == size};
      drop_line_feed_ = buffer_[terminator_at] == '\r';
      begin_ = terminator_at + 1;
      return {.line = line};
    }
    searched = end_ - begin_;
    // Bytes past the ones kept can go, so that the buffer grows only for
    // lines that are kept whole.
    if (searched > keep_bytes) {
      dropped = true;
      searched = keep_bytes;
      end_ = begin_ + keep_bytes;
    }
    if (!read_more()) break;
  }
  if (ended_by_ != 0) return {.line = std::nullopt, .error = ended_by_};
  // The input ended: the part of a line read is the answer, and nothing
  // read is no line at all.
  if (begin_ == end_ && !dropped) return {};
  const Line line{.bytes = {buffer_.get() + begin_, end_ - begin_},
                  .whole = !dropped};
  begin_ = end_;
  return {.line = line};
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
    char* const grown = static_cast<char*>(grow_(buffer_.get(), capacity));
    if (grown == nullptr) {
      // As operator new does: the new-handler has its turn (the memory
      // reserve's gives the reserve back and throws), then std::bad_alloc.
      if (const std::new_handler handler = std::get_new_handler()) handler();
      throw std::bad_alloc();
    }
    (void)buffer_.release();  // grow_ has taken it over
    buffer_.reset(grown);
    capacity_ = capacity;
  }
  // No more than a read's size at a time, however much room is left: wine's
  // ReadFile touches every page of the room it is given, which for a line
  // of 1 GiB made all of a doubled buffer resident (3.0 x the line at its
  // peak, 2.0 x with this limit).
  const IoResult got =
      source_.read(buffer_.get() + end_, std::min(capacity_ - end_, kReadSize));
  end_ += got.bytes;
  if (got.bytes > 0) return true;
  ended_ = true;
  ended_by_ = got.error;
  return false;
}

}  // namespace quillora
