// The console: the only way the dialogue reads answers and writes text, and
// the failure stop, the one early end of a run.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/byte_streams.h"
#include "console/charset.h"
#include "console/line_reader.h"
#include "console/output_buffer.h"

namespace quillora {

// Thrown by the failure stop once its report is written; the entry point
// turns it into exit status 1.
struct FailureStop {};

// One answer line, without its terminator.
struct Answer {
  std::string_view bytes;  // as typed, for echoing back
  std::string_view text;   // the same as UTF-8, for reading its characters
};

class Console {
 public:
  // Reads answers from `input` in `charset`, writes the dialogue to `output`
  // and failure reports to `errors`.
  Console(ByteSource& input, ByteSink& output, ByteSink& errors,
          Charset& charset);

  // Writes the prompt's pieces as they are, makes all output visible unless
  // the answer has already arrived, and returns the next answer, valid until
  // the next ask. At the end of input the run ends with the failure stop,
  // naming `question` ("the name question").
  Answer ask(std::initializer_list<std::string_view> prompt,
             std::string_view question);

  // Writes the pieces one after another, then a line feed.
  void say(std::initializer_list<std::string_view> pieces);

  // The failure stop: delivers all output written so far, reports
  // "quillora: <cause>" on the error stream and throws FailureStop.
  [[noreturn]] void stop(std::string_view cause);

  // Delivers all output written so far; a write failure is a failure stop.
  void finish();

 private:
  void write(std::string_view text);
  [[noreturn]] void stop_writing(int error);
  [[noreturn]] void report(std::initializer_list<std::string_view> cause);

  LineReader lines_;
  OutputBuffer output_;
  ByteSink& errors_;
  Charset& charset_;
  std::string utf8_;  // the current answer converted to UTF-8
};

// `answer` made safe and short for quoting in a failure report: printable
// ASCII as it is, other bytes as \xHH, and only the start of a long answer.
std::string quote(std::string_view answer);

}  // namespace quillora
