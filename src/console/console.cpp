#include "console/console.h"

#include <cstring>
#include <string>

namespace quillora {

Console::Console(ByteSource& input, ByteSink& output, ByteSink& errors,
                 Charset& charset, bool same_screen)
    : lines_(input),
      output_(output),
      errors_(errors),
      charset_(charset),
      same_screen_(same_screen) {}

Answer Console::ask(std::initializer_list<std::string_view> prompt,
                    std::string_view question, AnswerLimits limits) {
  question_ = question;
  for (const std::string_view piece : prompt) write(piece);
  // Flush only before input may have to be waited for: the person sees every
  // prompt, and a script's answers are not slowed by a write per question.
  if (!lines_.find_buffered_line()) flush();
  const std::optional<LineReader::Line> line =
      lines_.next_line(limits.keep_bytes);
  if (!line) {
    if (const int error = lines_.error()) {
      stop_with(
          {"cannot read the answer to ", question, ": ", std::strerror(error)});
    }
    stop_with({"end of input at ", question});
  }
  return {
      .bytes = line->bytes,
      .text = charset_.to_utf8(line->bytes, utf8_, limits.decode_characters),
      .cut = line->cut};
}

void Console::say(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) write(piece);
  write("\n");
}

void Console::stop(std::string_view cause) { stop_with({cause}); }

void Console::stop_out_of_memory() {
  stop_with({"out of memory at ", question_});
}

void Console::flush() {
  if (const int error = output_.flush()) stop_at_write_error(error);
}

void Console::write(std::string_view text) {
  if (const int error = output_.append(text)) stop_at_write_error(error);
}

void Console::stop_with(std::initializer_list<std::string_view> cause) {
  flush();
  report_and_stop(cause);
}

void Console::stop_at_write_error(int error) {
  report_and_stop({"write error: ", std::strerror(error)});
}

void Console::report_and_stop(std::initializer_list<std::string_view> cause) {
  // Written piece by piece rather than joined first: the report may be that
  // memory ran out. Nothing is left to tell if it cannot be written.
  const auto put = [this](std::string_view piece) {
    (void)errors_.write(piece.data(), piece.size());
  };
  // A prompt ends in a space where the answer is typed; a report there
  // would read as part of the prompt.
  if (same_screen_ && !output_.at_line_start()) put("\n");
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
