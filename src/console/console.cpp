#include "console.h"

#include <cstring>

namespace quillora {

Console::Console(ByteSource& input, ByteSink& output, ByteSink& errors,
                 Charset& charset, bool same_screen)
    : input_(input),
      lines_(*this),
      output_(output),
      errors_(errors),
      charset_(charset),
      same_screen_(same_screen) {}

Answer Console::ask(std::initializer_list<std::string_view> prompt,
                    std::string_view question, std::size_t keep_bytes) {
  question_ = question;
  for (const std::string_view piece : prompt) write(piece);
  LineReader::Line line;
  const IoResult read = lines_.next_line(line, keep_bytes);
  if (read.error != 0) {
    stop({"cannot read the answer to ", question, ": ",
          std::strerror(read.error)});
  }
  if (read.bytes == 0) stop({"end of input at ", question});
  return {.bytes = line.bytes,
          .text = charset_.to_utf8(line.bytes, utf8_),
          .cut = line.cut};
}

void Console::say(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) write(piece);
  write("\n");
}

void Console::flush() { stop_if_failed(output_.flush()); }

void Console::stop(std::initializer_list<std::string_view> cause) {
  flush();
  report_and_stop(cause);
}

void Console::stop_out_of_memory() { stop({"out of memory at ", question_}); }

IoResult Console::read(char* buffer, std::size_t size) {
  // A script's answers are mostly read before they are asked for: flushing
  // only here, rather than after every prompt, saves a write per question.
  flush();
  return input_.read(buffer, size);
}

void Console::write(std::string_view text) {
  stop_if_failed(output_.append(text));
}

void Console::stop_if_failed(IoResult written) {
  if (written.error != 0) {
    report_and_stop({"write error: ", std::strerror(written.error)});
  }
}

void Console::report_and_stop(std::initializer_list<std::string_view> cause) {
  // A prompt ends in a space where the answer is typed; a report there
  // would read as part of the prompt.
  if (same_screen_ && !output_.at_line_start()) (void)errors_.write("\n", 1);
  report(errors_, cause);
  throw FailureStop{};
}

void report(ByteSink& errors, std::initializer_list<std::string_view> cause) {
  const auto put = [&errors](std::string_view piece) {
    (void)errors.write(piece.data(), piece.size());
  };
  put("quillora: ");
  for (const std::string_view piece : cause) put(piece);
  put("\n");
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
