#include "console.h"

#include <cerrno>
#include <cstring>

namespace quillora {

Console::Console(ByteSource& input, ByteSink& output, ByteSink& errors,
                 Charset& charset, bool same_terminal)
    : lines_(input),
      output_(output),
      errors_(errors),
      charset_(charset),
      same_terminal_(same_terminal) {}

Answer Console::ask(std::initializer_list<std::string_view> prompt,
                    std::string_view question, AnswerNeeds needs) {
  question_ = question;
  for (const std::string_view piece : prompt) write(piece);
  // A script's answers are mostly read before they are asked for: flushing
  // only when the answer may have to be waited for, rather than after every
  // prompt, saves a write per question.
  if (!lines_.line_ready()) flush();
  LineReader::Line line;
  const IoResult read = lines_.next_line(line, needs.bytes);
  if (read.error == ENOMEM) stop_out_of_memory();
  if (read.error != 0) {
    stop({"cannot read the answer to ", question, ": ",
          std::strerror(read.error)});
  }
  if (read.bytes == 0) stop({"end of input at ", question});
  return {.bytes = line.bytes,
          .text = charset_.to_utf8(line.bytes, utf8_, needs.characters),
          .cut = line.cut};
}

void Console::say(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) write(piece);
  write("\n");
}

void Console::flush() { stop_if_failed(output_.flush()); }

void Console::stop(std::initializer_list<std::string_view> cause) {
  flush();
  begin_report();
  report(errors_, cause);
  throw FailureStop{};
}

void Console::stop_out_of_memory() {
  flush();
  begin_report();
  report_out_of_memory(errors_, question_);
  throw FailureStop{};
}

void Console::write(std::string_view text) {
  stop_if_failed(output_.append(text));
}

void Console::stop_if_failed(IoResult written) {
  if (written.error == 0) return;
  begin_report();
  report_write_error(errors_, written.error);
  throw FailureStop{};
}

void Console::begin_report() {
  // A prompt ends in a space where the answer is typed; a report there
  // would read as part of the prompt.
  if (same_terminal_ && !output_.at_line_start()) {
    (void)errors_.write("\n", 1);
  }
}

void report(ByteSink& errors, std::initializer_list<std::string_view> cause) {
  const auto put = [&errors](std::string_view piece) {
    (void)errors.write(piece.data(), piece.size());
  };
  put("quillora: ");
  for (const std::string_view piece : cause) put(piece);
  put("\n");
}

void report_write_error(ByteSink& errors, int error) {
  report(errors, {"write error: ", std::strerror(error)});
}

void report_out_of_memory(ByteSink& errors, std::string_view when) {
  report(errors, {"out of memory at ", when});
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
