#include "console/line_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "console/large_blocks.h"

namespace quillora {
namespace {

// Large reads keep the system call count low for scripted sessions and long
// lines alike.
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

// realloc, failing as operator new does: the new-handler gets its chance to
// free memory, and std::bad_alloc is thrown when it cannot. The block is left
// as it was on failure.
char* resize_block(char* block, std::size_t size) {
  for (;;) {
    if (void* resized = std::realloc(block, size)) {
      return static_cast<char*>(resized);
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

std::unique_ptr<char[], FreeBlock> copy_of(std::string_view bytes) {
  // malloc(0) may give null, which would read as a failure.
  std::unique_ptr<char[], FreeBlock> copy(
      resize_block(nullptr, std::max<std::size_t>(bytes.size(), 1)));
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

// The first CR or LF in the `size` bytes at `from`, or null.
const char* find_line_end(const char* from, std::size_t size) {
  // Answers are mostly a few bytes: one pass looking for either byte finds
  // their end sooner than two memchr calls, which win on long lines.
  constexpr std::size_t kShortLine = 16;
  const char* const head_end = from + std::min(size, kShortLine);
  for (const char* byte = from; byte != head_end; ++byte) {
    if (*byte == '\n' || *byte == '\r') return byte;
  }
  const char* const rest = head_end;
  const std::size_t rest_size = size - static_cast<std::size_t>(rest - from);
  const void* lf = std::memchr(rest, '\n', rest_size);
  const std::size_t before_lf =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest)
         : rest_size;
  // Only a CR before the first LF can come first.
  const void* cr = std::memchr(rest, '\r', before_lf);
  return static_cast<const char*>(cr ? cr : lf);
}

}  // namespace

bool LineReader::find_buffered_line() {
  skip_pending_line_feed();
  if (end_found_) return true;
  const std::size_t from = begin_ + scanned_;
  if (from == size_) return false;  // also before the first read
  const char* end = find_line_end(buffer_.get() + from, size_ - from);
  if (end == nullptr) {
    scanned_ = size_ - begin_;
    return false;
  }
  end_ = static_cast<std::size_t>(end - buffer_.get());
  end_found_ = true;
  return true;
}

std::optional<LineReader::Line> LineReader::next_line(std::size_t keep_bytes) {
  bool cut = false;
  std::size_t size = 0;
  std::size_t next = 0;  // where the line after this one starts
  for (;;) {
    if (find_buffered_line()) {
      size = end_ - begin_;
      next = end_ + 1;
      after_cr_ = buffer_[end_] == '\r';
      break;
    }
    // The bytes held have no terminator; those past the ones kept can go,
    // so that the buffer only grows for lines that are kept whole.
    if (size_ - begin_ > keep_bytes) {
      size_ = begin_ + keep_bytes;
      scanned_ = keep_bytes;
      cut = true;
    }
    if (!read_chunk()) {
      // A failed read leaves the line unfinished: no answer at all.
      if (error_ != 0 || (begin_ == size_ && !cut)) return std::nullopt;
      // The input ended inside a line: that part is the answer.
      size = size_ - begin_;
      next = size_;
      break;
    }
  }
  if (size > keep_bytes) {
    size = keep_bytes;
    cut = true;
  }
  line_begin_ = begin_;
  line_size_ = size;
  begin_ = next;
  scanned_ = 0;
  end_found_ = false;
  return Line{.bytes = {buffer_.get() + line_begin_, size}, .cut = cut};
}

KeptLine LineReader::take_line() {
  const std::string_view line(buffer_.get() + line_begin_, line_size_);
  if (line_begin_ != 0 || line_size_ < kChunkSize) {
    return {copy_of(line), line_size_};
  }
  // A long line fills the start of the buffer: hand the buffer over, and go
  // on in a new one holding the bytes read after the line.
  const std::size_t rest = size_ - begin_;
  const std::size_t capacity = std::max(rest, kChunkSize);
  std::unique_ptr<char[], FreeBlock> fresh(resize_block(nullptr, capacity));
  if (rest > 0) std::memcpy(fresh.get(), buffer_.get() + begin_, rest);
  std::unique_ptr<char[], FreeBlock> block = std::exchange(buffer_, {});
  buffer_ = std::move(fresh);
  capacity_ = capacity;
  size_ = rest;
  begin_ = 0;
  // Give back what the block holds past the line; shrinking moves nothing.
  if (void* shrunk = std::realloc(block.get(), line_size_)) {
    (void)block.release();
    block.reset(static_cast<char*>(shrunk));
  }
  return {std::move(block), line_size_};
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
  // Doubling copies each byte at most once on average; and where realloc
  // can move a large block's pages instead of its bytes (glibc does), it
  // copies nothing, and the old and new blocks are never both in memory.
  const std::size_t capacity = std::max(2 * capacity_, kChunkSize);
  char* const grown = resize_block(buffer_.get(), capacity);
  (void)buffer_.release();  // realloc has taken it over
  buffer_.reset(grown);
  // The new room is not touched yet, so it can still get huge pages. The
  // advice covers the whole block: a block split into mappings advised
  // differently cannot be moved by mremap, and realloc would copy it.
  advise_huge_pages(grown, capacity);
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
