// Text as a Windows console reads and writes it, UTF-16, and the bytes the
// dialogue reads and writes there, UTF-8. Kept apart from the Windows calls
// so that every platform's tests can run it. A UTF-16 unit that is half of
// no pair, which a console can give, is kept as the three bytes that would
// encode it (as invalid UTF-8, like any byte that is not text), and written
// back as itself: like an invalid byte on POSIX, it is echoed as typed.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quillora {

// Turns what a console's reads give into the bytes of the answers, read
// after read, and ends the input at a line that is only Ctrl-Z, as Windows
// console programs do. A UTF-16 file's units are turned the same way, but
// there Ctrl-Z is a character like any other, as in any other file.
class ConsoleTyping {
 public:
  // With `ends_at_ctrl_z` false, for a file: to_bytes always gives bytes.
  explicit ConsoleTyping(bool ends_at_ctrl_z = true)
      : ends_at_ctrl_z_(ends_at_ctrl_z) {}

  // The most bytes that one read of `units` UTF-16 units can give: three a
  // unit, and three more for half a pair held back from the read before.
  static constexpr std::size_t most_bytes(std::size_t units) {
    return 3 * (units + 1);
  }

  // Writes the UTF-8 of `typed`, the next units read, to `out`, and returns
  // how many bytes it wrote, or nothing at a line that is only Ctrl-Z (U+001A,
  // CR, LF), the end of the input. The first half of a pair that ends
  // `typed` is held back until the next read says whether its second half
  // follows; no units at all give it, as the end of the input does.
  // REQUIRES: `out` has room for most_bytes(typed.size()) bytes.
  std::optional<std::size_t> to_bytes(std::u16string_view typed, char* out);

 private:
  bool ends_at_ctrl_z_;
  char16_t held_back_ = 0;  // the first half of a pair, or 0
  bool at_line_start_ = true;
};

// Writes the UTF-16 of the start of `bytes`, UTF-8 in which an encoded half
// of a pair stands for itself and any other invalid byte for U+FFFD, to
// `out`; returns how many units. Stops before the first character that does
// not fit.
std::size_t console_units(std::string_view bytes, std::span<char16_t> out);

// Where the start of `bytes` of at most `most` bytes ends at the end of a
// character as console_units reads them (a character of UTF-8, an encoded
// half of a pair, or an invalid byte on its own): converted apart, the start
// and the rest give what all of `bytes` gives. REQUIRES: `most` >= 4.
std::size_t character_end(std::string_view bytes, std::size_t most);

}  // namespace quillora
