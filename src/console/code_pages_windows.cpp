/*
 * Turns what the system reports of the standard handles into the dialogue's code pages, with UTF-8
 * for one that fails a trial conversion.
 */
#include "code_pages_windows.h"

namespace quillora {
namespace {

// `code_page`, or UTF-8 when the program cannot convert it.
UINT converted_or_utf8(UINT code_page) {
  return converts(code_page) ? code_page : CP_UTF8;
}

}  // namespace

bool converts(UINT code_page) {
  WCHAR unit = 0;
  // A code page that rejects this flag fails even on a plain letter.
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, "a", 1, &unit,
                             1) == 1;
}

UINT longest_character(UINT code_page) {
  CPINFO info;
  // With 0, Charset::converted tries no length and replaces each byte.
  return GetCPInfo(code_page, &info) != 0 ? info.MaxCharSize : UINT{0};
}

CodePages chosen_code_pages(const SystemCodePages& system) {
  CodePages pages;
  pages.arriving = system.input_is_console     ? CP_UTF8
                   : system.console_input != 0 ? system.console_input
                                               : system.ansi;
  pages.answers = converted_or_utf8(pages.arriving);
  pages.output =
      system.console_output != 0 ? system.console_output : system.ansi;
  // Differs from `output` only after a fallback, which CodePageCharset::for_console checks before
  // warning.
  pages.written = converted_or_utf8(pages.output);
  pages.output_is_console = system.output_is_console;
  pages.outputs_share_a_terminal =
      system.output_is_console && system.error_is_console;
  return pages;
}

}  // namespace quillora
