// The console: the only way the dialogue reads answers and writes text; the
// failure stop, the one early end of a run; and the program's reports on
// standard error, one line each.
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
  std::string_view bytes;  // as typed, for echoing back
  // The same as UTF-8, for reading its characters: the whole of `bytes`, or
  // at least the characters needed.
  std::string_view text;
  bool cut = false;  // longer than the bytes kept: both hold only its start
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
  // line is read and dropped, and the answer marked cut); all output is
  // visible before the console waits. The
  // failure stop, naming `question` ("the name question"), ends the run at
  // the end of input, when reading (even inside a line) or writing fails,
  // and when the line read does not fit in memory. Throws std::bad_alloc
  // when the answer's UTF-8 form does not.
  // REQUIRES: `question` outlives the console (a string literal).
  Answer ask(std::initializer_list<std::string_view> prompt,
             std::string_view question, AnswerNeeds needs = {});

  // Writes the pieces one after another, then a line feed. A failed write
  // is the failure stop.
  void say(std::initializer_list<std::string_view> pieces);

  // Delivers all output written so far; a failed write is the failure stop.
  void flush();

  // The failure stop: delivers all output written so far, reports `cause` on
  // the error stream (report() below) and throws FailureStop. A write error
  // while delivering is reported instead.
  [[noreturn]] void stop(std::initializer_list<std::string_view> cause);

  // The failure stop for memory that ran out, naming the question being
  // asked or answered ("out of memory at the name question"). Allocates
  // nothing.
  [[noreturn]] void stop_out_of_memory();

 private:
  void write(std::string_view text);
  // The failure stop for a write that failed with `written.error`, if any.
  void stop_if_failed(IoResult written);
  // Starts a report on a line of its own where the output needs it.
  void begin_report();

  LineReader lines_;
  OutputBuffer output_;
  ByteSink& errors_;
  Charset& charset_;
  bool same_terminal_;
  std::string_view question_ = "start-up";  // the question last asked
  std::string utf8_;  // the current answer converted to UTF-8
};

// Writes the program's name, the pieces of `cause` and a line feed to
// `errors`, a piece at a time, allocating nothing: the cause may be that
// memory ran out. Every report of the program is written here. One that
// cannot be written is dropped, as nothing is left to tell.
void report(ByteSink& errors, std::initializer_list<std::string_view> cause);

// Reports that writing the output failed with `error`, an errno value.
void report_write_error(ByteSink& errors, int error);

// Reports that memory ran out at `when` ("start-up", "the name question").
void report_out_of_memory(ByteSink& errors, std::string_view when);

// `answer` made safe and short for quoting in a report: printable ASCII as it
// is, other bytes as \xHH, and only the start of a long answer.
std::string quote(std::string_view answer);

}  // namespace quillora
