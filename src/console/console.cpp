#include "console.h"

#include "report.h"

namespace quillora {

Console::Console(ByteSource& input, ByteSink& output, ByteSink& errors,
                 Charset& charset, bool same_terminal)
    : lines_(input),
      output_(output),
      errors_(errors),
      charset_(charset),
      same_terminal_(same_terminal) {}

Answer Console::ask(std::initializer_list<std::string_view> prompt,
                    std::string_view question, std::size_t keep_bytes) {
  question_ = question;
  for (const std::string_view piece : prompt) write(piece);
  // A script's answers are mostly read before they are asked for: flushing
  // only when the answer may have to be waited for, rather than after every
  // prompt, saves a write per question.
  if (!lines_.line_ready()) flush();
  const LineReader::Result read = lines_.next_line(keep_bytes);
  if (read.error != 0) {
    stop(
        {"cannot read the answer to ", question, ": ", error_text(read.error)});
  }
  if (!read.line) stop({"end of input at ", question});
  return {.bytes = read.line->bytes, .whole = read.line->whole};
}

Charset::Decoded Console::text(const Answer& answer, std::size_t characters) {
  const Charset::Decoded decoded =
      charset_.to_utf8(answer.bytes, utf8_, characters);
  return {.text = decoded.text, .whole = answer.whole && decoded.whole};
}

void Console::say(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) write(piece);
  write("\n");
}

void Console::flush() { stop_if_failed(output_.flush()); }

void Console::stop(std::initializer_list<std::string_view> cause) {
  flush();
  report(errors_, cause, report_needs_new_line());
  throw FailureStop{};
}

void Console::stop_out_of_memory() {
  flush();
  report_out_of_memory(errors_, question_, report_needs_new_line());
  throw FailureStop{};
}

void Console::write(std::string_view text) {
  stop_if_failed(output_.append(text));
}

void Console::stop_if_failed(int error) {
  if (error == 0) return;
  report_write_error(errors_, error, report_needs_new_line());
  throw FailureStop{};
}

bool Console::report_needs_new_line() const {
  // A prompt ends in a space where the answer is typed; a report there
  // would read as part of the prompt.
  return same_terminal_ && !output_.at_line_start();
}

}  // namespace quillora
