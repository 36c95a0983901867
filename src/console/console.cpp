#include "console/console.h"

#include <cstring>
#include <string>

namespace quillora {

Console::Console(ByteSource& input, ByteSink& output, ByteSink& errors,
                 Charset& charset)
    : lines_(input), output_(output), errors_(errors), charset_(charset) {}

Answer Console::ask(std::initializer_list<std::string_view> prompt,
                    std::string_view question) {
  for (const std::string_view piece : prompt) write(piece);
  // Flush only before input may have to be waited for: the person sees every
  // prompt, and a script's answers are not slowed by a write per question.
  if (!lines_.line_buffered()) {
    if (const int error = output_.flush()) stop_writing(error);
  }
  const std::optional<std::string_view> line = lines_.next_line();
  if (!line) {
    if (const int error = lines_.error()) {
      stop(std::string("cannot read the answer to ") + std::string(question) +
           ": " + std::strerror(error));
    }
    stop(std::string("end of input at ") + std::string(question));
  }
  return {*line, charset_.to_utf8(*line, utf8_)};
}

void Console::say(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) write(piece);
  write("\n");
}

void Console::stop(std::string_view cause) {
  finish();
  report({cause});
}

void Console::finish() {
  if (const int error = output_.flush()) stop_writing(error);
}

void Console::write(std::string_view text) {
  if (const int error = output_.append(text)) stop_writing(error);
}

void Console::stop_writing(int error) {
  report({"write error: ", std::strerror(error)});
}

void Console::report(std::initializer_list<std::string_view> cause) {
  // Written piece by piece rather than joined first: the report may be that
  // memory ran out. Nothing is left to tell if it cannot be written.
  const auto put = [this](std::string_view piece) {
    (void)errors_.write(piece.data(), piece.size());
  };
  put("quillora: ");
  for (const std::string_view piece : cause) put(piece);
  put("\n");
  throw FailureStop{};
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
