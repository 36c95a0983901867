// The program's reports on standard error: one line each, "quillora: " and a
// cause, written in one call so that the reports of programs sharing a
// terminal or a log never interleave, and allocating nothing, since the
// cause may be that memory ran out. Every report of the program is written
// here.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "byte_streams.h"

namespace quillora {

// Writes "quillora: ", the pieces of `cause` and a line feed to `errors` in
// one write; with `on_new_line`, a line feed first, for a report that would
// otherwise follow a prompt on the same line. A line longer than a report
// can be is cut, and still ends in its line feed. A report that cannot be
// written is dropped, as nothing is left to tell.
void report(ByteSink& errors, std::initializer_list<std::string_view> cause,
            bool on_new_line = false);

// Reports that writing the output failed with `error`, a platform error code.
void report_write_error(ByteSink& errors, int error, bool on_new_line = false);

// Reports that memory ran out at `when` ("start-up", "the name question").
void report_out_of_memory(ByteSink& errors, std::string_view when,
                          bool on_new_line = false);

// `answer` made safe and short for quoting in a report: printable ASCII as it
// is, other bytes as \xHH, and only the start of a long answer.
std::string quote(std::string_view answer);

}  // namespace quillora
