// The standard streams on Windows: the process's standard handles, read and
// written as handle_streams_windows.h says, in the code pages that
// code_pages_windows.h chooses from what the system says of all three.

#include "standard_streams_windows.h"

#include "code_pages_windows.h"
#include "handle_streams_windows.h"
#include "handles_windows.h"
#include "standard_streams.h"

namespace quillora {
namespace {

// The three handles, asked of the system once, and the streams on them.
struct StandardHandles {
  SystemHandle input_handle{GetStdHandle(STD_INPUT_HANDLE)};
  SystemHandle output_handle{GetStdHandle(STD_OUTPUT_HANDLE)};
  SystemHandle error_handle{GetStdHandle(STD_ERROR_HANDLE)};
  CodePages pages = chosen_code_pages({
      .input_is_console = input_handle.is_console(),
      .output_is_console = output_handle.is_console(),
      .error_is_console = error_handle.is_console(),
      .console_input = GetConsoleCP(),
      .console_output = GetConsoleOutputCP(),
      .ansi = GetACP(),
  });
  HandleSource input{input_handle, pages.answers};
  HandleSink output{output_handle, input.answers(), pages.written};
  HandleSink error{error_handle, input.answers(), pages.written};
};

StandardHandles& standard_handles() {
  // Megabytes of buffers, in static storage: asking allocates nothing.
  static StandardHandles handles;
  return handles;
}

}  // namespace

ByteSource& standard_input() { return standard_handles().input; }

ByteSink& standard_output() { return standard_handles().output; }

ByteSink& standard_error() { return standard_handles().error; }

bool outputs_share_a_terminal() {
  return standard_handles().pages.outputs_share_a_terminal;
}

StandardCodePages standard_code_pages() {
  const StandardHandles& handles = standard_handles();
  return {.chosen = handles.pages, .answers = handles.input.answers()};
}

}  // namespace quillora
