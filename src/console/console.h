// The console: the only way the dialogue reads answers and writes text, and
// the failure stop, the one early end of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "byte_streams.h"
#include "charset.h"
#include "line_reader.h"
#include "output_buffer.h"

namespace quillora {

// Thrown by the failure stop once its report is written; the dialogue turns
// it into exit status 1.
struct FailureStop {};

// One answer line without its terminator, as typed: the whole line, or only
// its first bytes when the question kept no more.
struct Answer {
  std::string_view bytes;
  bool whole = true;  // bytes is all of the line
};

class Console {
 public:
  // Reads answers from `input` in `charset`, writes the dialogue to `output`
  // and failure reports to `errors`. With `same_terminal`, output and errors
  // show on one terminal, where a report after a prompt starts on a line of
  // its own. Throws std::bad_alloc when there is no memory for the output.
  Console(ByteSource& input, ByteSink& output, ByteSink& errors,
          Charset& charset, bool same_terminal = false);

  // Writes the prompt's pieces as they are and returns the next answer,
  // valid until the next ask, keeping only its first `keep_bytes` bytes (the
  // rest of a longer line is read and dropped); all output is visible before
  // the console waits. The failure stop, naming `question` ("the name
  // question"), ends the run at the end of input and when reading (even
  // inside a line) or writing fails. Throws std::bad_alloc when the answer
  // does not fit in memory.
  // REQUIRES: `question` outlives the console (a string literal).
  Answer ask(std::initializer_list<std::string_view> prompt,
             std::string_view question, std::size_t keep_bytes = SIZE_MAX);

  // The text of `answer` in UTF-8, decoded only as far as its question
  // needs: all of it, or at least its first `characters` characters. Valid
  // until the next ask or text. Throws std::bad_alloc when the text does not
  // fit in memory.
  // REQUIRES: `answer` is the last one asked.
  Charset::Decoded text(const Answer& answer,
                        std::size_t characters = SIZE_MAX);

  // Writes the pieces one after another, then a line feed. A failed write
  // is the failure stop.
  void say(std::initializer_list<std::string_view> pieces);

  // Delivers all output written so far; a failed write is the failure stop.
  void flush();

  // The failure stop: delivers all output written so far, reports `cause` on
  // the error stream (report() in report.h) and throws FailureStop. A write
  // error while delivering is reported instead.
  [[noreturn]] void stop(std::initializer_list<std::string_view> cause);

  // The failure stop for memory that ran out, naming the question being
  // asked or answered ("out of memory at the name question"). Allocates
  // nothing.
  [[noreturn]] void stop_out_of_memory();

 private:
  void write(std::string_view text);
  // The failure stop for a write that failed with `error`, if it is not 0.
  void stop_if_failed(int error);
  // Whether a report must start with a line feed to be on a line of its own.
  bool report_needs_new_line() const;

  LineReader lines_;
  OutputBuffer output_;
  ByteSink& errors_;
  Charset& charset_;
  bool same_terminal_;
  std::string_view question_ = "start-up";  // the question last asked
  std::string utf8_;  // the current answer decoded, outside UTF-8
};

}  // namespace quillora
