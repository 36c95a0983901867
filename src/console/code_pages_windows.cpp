#include "code_pages_windows.h"

namespace quillora {
namespace {

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// `code_page`, or UTF-8 when the program cannot convert it.
UINT converted_or_utf8(UINT code_page) {
  return converts(code_page) ? code_page : CP_UTF8;
}

CodePages found_code_pages() {
  CodePages pages;
  // 0 when the program has no console: then the ANSI code page.
  const UINT console_input = GetConsoleCP();
  const UINT console_output = GetConsoleOutputCP();
  pages.arriving = is_console(GetStdHandle(STD_INPUT_HANDLE)) ? CP_UTF8
                   : console_input != 0                       ? console_input
                                                              : GetACP();
  pages.answers = converted_or_utf8(pages.arriving);
  pages.output = console_output != 0 ? console_output : GetACP();
  pages.written = converted_or_utf8(pages.output);
  pages.output_is_console = is_console(GetStdHandle(STD_OUTPUT_HANDLE));
  return pages;
}

}  // namespace

bool converts(UINT code_page) {
  WCHAR unit = 0;
  const UINT longest = longest_character(code_page);
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, "a", 1, &unit,
                             1) == 1 &&
         longest >= 1 && longest <= kLongestCharacter;
}

UINT longest_character(UINT code_page) {
  CPINFO info;
  return GetCPInfo(code_page, &info) != 0 ? info.MaxCharSize : UINT{0};
}

CodePages& code_pages() {
  static CodePages pages = found_code_pages();
  return pages;
}

}  // namespace quillora
