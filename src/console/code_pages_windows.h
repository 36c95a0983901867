// The code pages of the dialogue's bytes on Windows, and whether its two
// outputs share a window, chosen once from what the system says of the three
// standard handles. A console window is read and written in UTF-16 whatever
// its code pages; a pipe or a file carries bytes in the console's code
// pages, or in the ANSI code page when the program has no console. A code
// page that the program cannot convert (UTF-7, ISO-2022-JP) is taken as
// UTF-8, for input and output alike.
#pragma once

#include <windows.h>

namespace quillora {

// Whether the program converts bytes of `code_page`: Windows converts them
// to UTF-16 checking them (MB_ERR_INVALID_CHARS), so that invalid bytes can
// be told apart.
bool converts(UINT code_page);

// The most bytes a character of `code_page` takes (1 in a single-byte code
// page).
UINT longest_character(UINT code_page);

// What the system says of the process's standard handles and its console.
struct SystemCodePages {
  bool input_is_console = false;
  bool output_is_console = false;
  bool error_is_console = false;
  UINT console_input = 0;   // GetConsoleCP's, 0 when there is no console
  UINT console_output = 0;  // GetConsoleOutputCP's, likewise
  UINT ansi = 0;            // GetACP's
};

struct CodePages {
  // Standard input's, as the system gives it: UTF-8 at a console, whose
  // characters are read as such.
  UINT arriving = CP_UTF8;
  // The dialogue's, in which answers are read and a name is echoed, until a
  // byte-order mark says otherwise (handle_streams_windows.h): `arriving`,
  // or UTF-8 when the program cannot convert that.
  UINT answers = CP_UTF8;
  // Standard output's and standard error's, as the system gives it.
  UINT output = CP_UTF8;
  // The bytes written to a pipe or a file: `output`, or UTF-8 when the
  // program cannot convert that.
  UINT written = CP_UTF8;
  // Whether standard output is a console, written in UTF-16.
  bool output_is_console = false;
  // Whether standard output and standard error show in one window: a
  // program has one console at most, so two handles on a console are on
  // the same window.
  bool outputs_share_a_terminal = false;
};

// The code pages that the program reads and writes with `system`'s.
CodePages chosen_code_pages(const SystemCodePages& system);

}  // namespace quillora
