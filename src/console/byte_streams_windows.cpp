// The words for an error code on Windows, the system's.

#include <windows.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "byte_streams.h"

namespace quillora {

const char* error_text(int error) {
  // Windows' own words, in English like the rest of the program, without
  // the final point and line break. Kept until the next call.
  static std::array<char, 512> text;
  DWORD size = 0;
  // The user's language where Windows lacks English words.
  for (const DWORD language :
       {DWORD{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}, DWORD{0}}) {
    size = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), language, text.data(),
        static_cast<DWORD>(text.size()), nullptr);
    if (size != 0) break;
  }
  std::string_view words(text.data(), size);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' ||
                            words.back() == ' ' || words.back() == '.')) {
    words.remove_suffix(1);
  }
  if (words.empty()) {
    // Allocation-free text of the number, for a code without words.
    constexpr std::string_view kUnknown = "error ";
    std::ranges::copy(kUnknown, text.begin());
    const auto [end, failed] = std::to_chars(text.data() + kUnknown.size(),
                                             text.data() + text.size() - 1,
                                             static_cast<unsigned long>(error));
    (void)failed;  // the room holds any unsigned long
    words = {text.data(), static_cast<std::size_t>(end - text.data())};
  }
  text[words.size()] = '\0';
  return text.data();
}

}  // namespace quillora
