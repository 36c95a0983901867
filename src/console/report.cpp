#include "report.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quillora {
namespace {

// The longest report line, line feeds included: four times the longest the
// program writes today (a refused weight, quoted, takes about 250 bytes),
// and short enough to go through a pipe in one piece (Linux keeps writes of
// up to 4096 bytes whole).
constexpr std::size_t kLongestReport = 1024;

}  // namespace

void report(ByteSink& errors, std::initializer_list<std::string_view> cause,
            bool on_new_line) {
  // Assembled on the stack: the line goes out in one write.
  std::array<char, kLongestReport> line;
  // Room is kept for the final line feed, however long the cause.
  const std::size_t room = line.size() - 1;
  std::size_t size = 0;
  const auto put = [&](std::string_view piece) {
    const std::size_t count = std::min(piece.size(), room - size);
    piece.copy(line.data() + size, count);
    size += count;
  };
  if (on_new_line) put("\n");
  put("quillora: ");
  for (const std::string_view piece : cause) put(piece);
  line[size++] = '\n';
  (void)errors.write(line.data(), size);
}

void report_write_error(ByteSink& errors, int error, bool on_new_line) {
  report(errors, {"write error: ", error_text(error)}, on_new_line);
}

void report_out_of_memory(ByteSink& errors, std::string_view when,
                          bool on_new_line) {
  report(errors, {"out of memory at ", when}, on_new_line);
}

std::string quote(std::string_view answer) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  for (const char c : answer.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    }
  }
  quoted += '"';
  if (answer.size() > kShown) {
    quoted += "... (" + std::to_string(answer.size()) + " bytes)";
  }
  return quoted;
}

}  // namespace quillora
