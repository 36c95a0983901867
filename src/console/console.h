// The console: the only way the dialogue reads answers and writes text, and
// the failure stop, the one early end of a run.
#pragma once

#include <cstddef>
#include <cstdint>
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
  bool cut = false;  // longer than the bytes kept: both hold only its start
};

// How much of an answer the dialogue looks at. Bytes past `keep_bytes` are
// read and dropped, and the answer is marked cut; `text` may stop at the end
// of any character past the first `decode_characters`. Both bound the work a
// long answer costs when only its start can matter.
struct AnswerLimits {
  std::size_t keep_bytes = SIZE_MAX;
  std::size_t decode_characters = SIZE_MAX;
};

class Console {
 public:
  // Reads answers from `input` in `charset`, writes the dialogue to `output`
  // and failure reports to `errors`. With `same_screen`, output and errors
  // show on one terminal, and a report that would follow output in the
  // middle of a line (after a prompt) starts on a line of its own. Throws
  // std::bad_alloc when there is no memory for the output buffer.
  Console(ByteSource& input, ByteSink& output, ByteSink& errors,
          Charset& charset, bool same_screen = false);

  // Writes the prompt's pieces as they are, makes all output visible unless
  // the answer has already arrived, and returns the next answer, valid until
  // the next ask, within `limits`: an answer that only its start can matter
  // for takes no more memory or decoding than that start.
  // The failure stop, naming `question` ("the name question"), ends the run
  // at the end of input, when reading fails (even in the middle of a line),
  // and when writing the prompt fails. std::bad_alloc is thrown when the
  // answer does not fit in memory.
  // REQUIRES: `question` outlives the console (a string literal).
  Answer ask(std::initializer_list<std::string_view> prompt,
             std::string_view question, AnswerLimits limits = {});

  // Takes over the bytes of the last answer, so that they outlive later
  // questions; a long answer is kept in the block it was read into, not
  // copied. Throws std::bad_alloc when memory runs out.
  // REQUIRES: ask() has returned an answer kept whole.
  KeptLine keep_answer() { return lines_.take_line(); }

  // Writes the pieces one after another, then a line feed. A failed write
  // is the failure stop.
  void say(std::initializer_list<std::string_view> pieces);

  // The failure stop: delivers all output written so far, reports
  // "quillora: <cause>" on the error stream and throws FailureStop. A write
  // error while delivering is reported in place of `cause`.
  [[noreturn]] void stop(std::string_view cause);

  // The failure stop for memory that ran out, naming the question being
  // asked or answered ("out of memory at the name question"). Allocates
  // nothing.
  [[noreturn]] void stop_out_of_memory();

  // Delivers all output written so far; a write failure is the failure
  // stop.
  void flush();

 private:
  void write(std::string_view text);
  [[noreturn]] void stop_with(std::initializer_list<std::string_view> cause);
  [[noreturn]] void stop_at_write_error(int error);
  // Writes the report of `cause` on the error stream, allocating nothing,
  // and throws FailureStop.
  [[noreturn]] void report_and_stop(
      std::initializer_list<std::string_view> cause);

  LineReader lines_;
  OutputBuffer output_;
  ByteSink& errors_;
  Charset& charset_;
  bool same_screen_;
  std::string_view question_ = "start-up";  // the question last asked
  std::string utf8_;  // the current answer converted to UTF-8
};

// `answer` made safe and short for quoting in a failure report: printable
// ASCII as it is, other bytes as \xHH, and only the start of a long answer.
std::string quote(std::string_view answer);

}  // namespace quillora
