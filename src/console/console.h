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

// How much of an answer its question reads: a question that looks only at
// the start of an answer costs the same whatever the answer's length.
struct AnswerNeeds {
  std::size_t bytes = SIZE_MAX;  // kept of the line, in the console's charset
  std::size_t characters = SIZE_MAX;  // at least this many decoded, if there
};

// One answer line, without its terminator.
struct Answer {
  // As typed, for echoing back: the whole line, or only its first bytes
  // when the question kept no more.
  std::string_view bytes;
  bool bytes_whole = true;
  // The same as UTF-8, for reading its characters: all of `bytes`, or only
  // the start of them when the question needs no more characters.
  std::string_view text;
  bool text_whole = true;  // false too when the bytes are not whole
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
  // valid until the next ask, as far as `needs` asks (the rest of a longer
  // line is read and dropped); all output is visible before the console
  // waits. The failure stop, naming `question` ("the name question"), ends
  // the run at the end of input and when reading (even inside a line) or
  // writing fails. Throws std::bad_alloc when the answer does not fit in
  // memory.
  // REQUIRES: `question` outlives the console (a string literal).
  Answer ask(std::initializer_list<std::string_view> prompt,
             std::string_view question, AnswerNeeds needs = {});

  // The whole of `answer`'s text: its text when that is whole, or else all
  // of its bytes decoded now, which ends the life of answer.text. Throws
  // std::bad_alloc when the text does not fit in memory.
  // REQUIRES: `answer` is the last one asked, with its bytes whole.
  std::string_view whole_text(const Answer& answer);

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
  // The failure stop for a write that failed with `written.error`, if any.
  void stop_if_failed(IoResult written);
  // Whether a report must start with a line feed to be on a line of its own.
  bool report_needs_new_line() const;

  LineReader lines_;
  OutputBuffer output_;
  ByteSink& errors_;
  Charset& charset_;
  bool same_terminal_;
  std::string_view question_ = "start-up";  // the question last asked
  std::string utf8_;  // the current answer converted to UTF-8
};

}  // namespace quillora
