// The standard streams on Windows: the process's standard handles, read and
// written as handle_streams_windows.h says, in the code pages of
// code_pages_windows.h.

#include "code_pages_windows.h"
#include "handle_streams_windows.h"
#include "handles_windows.h"
#include "standard_streams.h"

namespace quillora {

ByteSource& standard_input() {
  static SystemHandle handle(GetStdHandle(STD_INPUT_HANDLE));
  static HandleSource input(handle, code_pages());
  return input;
}

ByteSink& standard_output() {
  static SystemHandle handle(GetStdHandle(STD_OUTPUT_HANDLE));
  static HandleSink output(handle, code_pages());
  return output;
}

ByteSink& standard_error() {
  static SystemHandle handle(GetStdHandle(STD_ERROR_HANDLE));
  static HandleSink errors(handle, code_pages());
  return errors;
}

bool outputs_share_a_terminal() {
  // A program has one console at most: two handles on a console are on the
  // same window.
  return SystemHandle(GetStdHandle(STD_OUTPUT_HANDLE)).is_console() &&
         SystemHandle(GetStdHandle(STD_ERROR_HANDLE)).is_console();
}

}  // namespace quillora
