// The code pages of the dialogue's bytes on Windows, chosen here once for
// reading, decoding and writing alike. A console window is read and written
// in UTF-16 whatever its code pages; a pipe or a file carries bytes in the
// console's code pages, or in the ANSI code page when the program has no
// console. A code page that the program cannot convert (UTF-7, ISO-2022-JP)
// is taken as UTF-8, for input and output alike.
#pragma once

#include <windows.h>

namespace quillora {

// Whether the program converts bytes of `code_page`: Windows converts them
// to UTF-16 checking them (MB_ERR_INVALID_CHARS), so that invalid bytes can
// be told apart.
bool converts(UINT code_page);

// The most bytes a character takes in a code page that the program
// converts: GB18030's four. UTF-7, which takes five, is not converted.
inline constexpr UINT kLongestCharacter = 4;

// The most bytes a character of `code_page` takes (1 in a single-byte code
// page).
UINT longest_character(UINT code_page);

struct CodePages {
  // Standard input's, as the system gives it: UTF-8 at a console, whose
  // characters are read as such.
  UINT arriving = CP_UTF8;
  // The dialogue's, in which answers are read and a name is echoed:
  // `arriving`, or UTF-8 when the program cannot convert that, or when the
  // input begins with UTF-8's byte-order mark.
  UINT answers = CP_UTF8;
  // Standard output's and standard error's, as the system gives it.
  UINT output = CP_UTF8;
  // The bytes written to a pipe or a file: `output`, or UTF-8 when the
  // program cannot convert that.
  UINT written = CP_UTF8;
  // Whether standard output is a console, written in UTF-16.
  bool output_is_console = false;
};

// What the system says of the process's console, of which its code pages
// are made.
struct SystemCodePages {
  bool input_is_console = false;
  bool output_is_console = false;
  UINT console_input = 0;   // GetConsoleCP's, 0 when there is no console
  UINT console_output = 0;  // GetConsoleOutputCP's, likewise
  UINT ansi = 0;            // GetACP's
};

// The code pages that the program reads and writes with `system`'s.
CodePages chosen_code_pages(const SystemCodePages& system);

// The process's code pages, chosen the first time they are asked for. The
// standard input's source changes `answers` at a byte-order mark.
CodePages& code_pages();

}  // namespace quillora
