#include <algorithm>
#include <cstring>
#include <optional>

#include "charset.h"
#include "handle_streams_windows.h"

namespace quillora {
namespace {

constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

// Whether `start`, the first bytes read, is too short to say whether the
// input begins with a byte-order mark (UTF-8's, or UTF-16's FF FE or FE FF).
bool may_begin_mark(std::string_view start) {
  return start.size() < kUtf8Mark.size() &&
         (kUtf8Mark.starts_with(start) || start == "\xff" || start == "\xfe");
}

}  // namespace

IoResult HandleSource::read(char* buffer, std::size_t size) {
  if (console_) return read_console(buffer, size);
  if (!started_) return read_start(buffer, size);
  if (encoding_ != Encoding::kBytes) return read_utf16(buffer, size);
  return read_file(buffer, size);
}

IoResult HandleSource::read_start(char* buffer, std::size_t size) {
  started_ = true;
  // What follows UTF-16's mark in this read must fit in raw_.
  const std::size_t room = std::min(size, raw_.size());
  // A byte-order mark that arrives a byte at a time is still one.
  std::size_t got = 0;
  int error = 0;
  do {
    const IoResult more = read_file(buffer + got, room - got);
    got += more.bytes;
    error = more.error;
    if (more.bytes == 0) break;
  } while (got < room && may_begin_mark(std::string_view(buffer, got)));
  if (got == 0) return {.error = error};
  const std::string_view start(buffer, got);
  if (start.starts_with("\xff\xfe") || start.starts_with("\xfe\xff")) {
    encoding_ =
        start[0] == '\xff' ? Encoding::kUtf16Little : Encoding::kUtf16Big;
    answers_ = CP_UTF8;
    raw_size_ = got - 2;
    std::copy_n(buffer + 2, raw_size_, raw_.data());
    return read_utf16(buffer, size);
  }
  if (!start.starts_with(kUtf8Mark)) return {.bytes = got};
  answers_ = CP_UTF8;
  const std::size_t after = got - kUtf8Mark.size();
  std::memmove(buffer, buffer + kUtf8Mark.size(), after);
  // The mark alone is not the end: what follows it is.
  if (after == 0) return read_file(buffer, size);
  return {.bytes = after};
}

IoResult HandleSource::read_file(char* buffer, std::size_t size) {
  for (;;) {
    DWORD got = 0;
    const DWORD error = handle_.read_file(buffer, clamped(size), got);
    // A pipe whose writer has closed it has ended, as a file does.
    if (error == ERROR_BROKEN_PIPE) return {};
    if (error != 0) return {.error = static_cast<int>(error)};
    // No bytes from a pipe that is still open: its writer wrote none.
    if (got > 0 || !handle_.pipe_writer_open()) return {.bytes = got};
  }
}

// Gives the bytes of what the console gave last, reading again when all of
// them have been given: a read may have less room than one line's bytes.
IoResult HandleSource::read_console(char* buffer, std::size_t size) {
  // A read may give no bytes, and must then not pass for the end of input:
  // a read cut short by Ctrl-C gives no units, and half a pair is held back
  // until the next read.
  while (given_ == typed_.size()) {
    DWORD got = 0;
    if (const DWORD error = handle_.read_console(units_.data(), kUnits, got)) {
      return {.error = static_cast<int>(error)};
    }
    const std::optional<std::size_t> bytes =
        typing_.to_bytes({units_.data(), got}, bytes_.data());
    if (!bytes) return {};  // a line of Ctrl-Z: the end of input
    typed_ = {bytes_.data(), *bytes};
    given_ = 0;
  }
  return give(buffer, size);
}

IoResult HandleSource::read_utf16(char* buffer, std::size_t size) {
  while (given_ == typed_.size()) {
    if (ended_) return {};
    if (raw_size_ < 2) {
      const IoResult got =
          read_file(raw_.data() + raw_size_, raw_.size() - raw_size_);
      if (got.error != 0) return {.error = got.error};
      ended_ = got.bytes == 0;
      raw_size_ += got.bytes;
    }
    typed_ = {bytes_.data(), utf16_to_bytes()};
    given_ = 0;
  }
  return give(buffer, size);
}

std::size_t HandleSource::utf16_to_bytes() {
  const std::size_t count = raw_size_ / 2;
  // Half a unit waits for its other half; so does half a pair (held back).
  if (count == 0 && !ended_) return 0;
  const bool little = encoding_ == Encoding::kUtf16Little;
  for (std::size_t i = 0; i < count; ++i) {
    const auto first = static_cast<unsigned char>(raw_[2 * i]);
    const auto second = static_cast<unsigned char>(raw_[(2 * i) + 1]);
    units_[i] = static_cast<char16_t>(little ? first | (second << 8)
                                             : (first << 8) | second);
  }
  // Past the end, a half of a pair held back is given alone.
  std::size_t size =
      file_typing_.to_bytes({units_.data(), count}, bytes_.data()).value_or(0);
  const bool odd = raw_size_ % 2 == 1;
  if (odd) raw_[0] = raw_[raw_size_ - 1];
  raw_size_ = odd ? 1 : 0;
  if (ended_ && odd) {
    // A last byte that is half a unit stands for U+FFFD, as any byte that
    // is not text does.
    kReplacementCharacter.copy(bytes_.data() + size,
                               kReplacementCharacter.size());
    size += kReplacementCharacter.size();
    raw_size_ = 0;
  }
  return size;
}

IoResult HandleSource::give(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, typed_.size() - given_);
  std::copy_n(typed_.data() + given_, count, buffer);
  given_ += count;
  return {.bytes = count};
}

}  // namespace quillora
