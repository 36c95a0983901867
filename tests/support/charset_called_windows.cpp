#include <windows.h>

#include <charconv>
#include <map>
#include <string_view>

#include "console/charset_windows.h"
#include "console/code_pages_windows.h"
#include "support/charset_cases.h"

namespace quillora::testing {

std::optional<Charset> charset_called(const char* name) {
  const std::string_view text = name;
  if (!text.starts_with("CP")) return std::nullopt;
  UINT code_page = 0;
  const auto [end, error] =
      std::from_chars(text.data() + 2, text.data() + text.size(), code_page);
  if (error != std::errc() || end != text.data() + text.size() ||
      !converts(code_page)) {
    return std::nullopt;
  }
  // The charset follows a code page that outlives it, as the console's
  // follows standard input's: one for each code page named, kept for the
  // run.
  static std::map<UINT, const UINT> followed;
  return CodePageCharset::following(
      followed.try_emplace(code_page, code_page).first->second);
}

}  // namespace quillora::testing
