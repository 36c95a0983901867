#include <algorithm>
#include <cstring>
#include <optional>

#include "handle_streams_windows.h"

namespace quillora {
namespace {

constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

DWORD clamped(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

}  // namespace

IoResult HandleSource::read(char* buffer, std::size_t size) {
  if (console_) return read_console(buffer, size);
  if (!started_) return read_start(buffer, size);
  return read_file(buffer, size);
}

IoResult HandleSource::read_start(char* buffer, std::size_t size) {
  started_ = true;
  // A byte-order mark that arrives a byte at a time is still one.
  std::size_t got = 0;
  int error = 0;
  do {
    const IoResult more = read_file(buffer + got, size - got);
    got += more.bytes;
    error = more.error;
    if (more.bytes == 0) break;
  } while (got < kUtf8Mark.size() && got < size &&
           kUtf8Mark.starts_with(std::string_view(buffer, got)));
  if (got == 0) return {.error = error};
  const std::string_view start(buffer, got);
  if (start.starts_with("\xff\xfe")) return {.error = kUtf16LittleEndianInput};
  if (start.starts_with("\xfe\xff")) return {.error = kUtf16BigEndianInput};
  if (!start.starts_with(kUtf8Mark)) return {.bytes = got};
  pages_.answers = CP_UTF8;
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
  const std::size_t count = std::min(size, typed_.size() - given_);
  std::copy_n(typed_.data() + given_, count, buffer);
  given_ += count;
  return {.bytes = count};
}

}  // namespace quillora
