#include "conversation/text.h"

#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace quillora {
namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  });
}

struct CaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

UCaseMap* root_case_map() {
  static const std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
    UErrorCode error = U_ZERO_ERROR;
    // "" is the root locale; a null locale would mean the user's default.
    return std::unique_ptr<UCaseMap, CaseMapCloser>(
        ucasemap_open("", U_FOLD_CASE_DEFAULT, &error));
  }();
  return map.get();
}

}  // namespace

std::size_t count_characters(std::string_view text, std::size_t limit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int64_t>(text.size());
  std::size_t count = 0;
  for (int64_t i = 0; i < length && count < limit; ++count) {
    const int64_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT may take a whole ill-formed sequence at once; each of its
    // bytes is a character here.
    if (c < 0) i = start + 1;
  }
  return count;
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  if (is_ascii(text)) {
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
  }
  // Full mappings can lengthen text (ß becomes SS): try the same size, then
  // exactly the size ICU asks for.
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = ucasemap_utf8ToUpper(
      root_case_map(), upper.data(), static_cast<int32_t>(upper.size()),
      text.data(), static_cast<int32_t>(text.size()), &error);
  if (error == U_BUFFER_OVERFLOW_ERROR) {
    upper.resize(static_cast<std::size_t>(length));
    error = U_ZERO_ERROR;
    length = ucasemap_utf8ToUpper(
        root_case_map(), upper.data(), static_cast<int32_t>(upper.size()),
        text.data(), static_cast<int32_t>(text.size()), &error);
  }
  upper.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
  return upper;
}

std::optional<std::string_view> upper_case(std::string_view text,
                                           std::span<char> buffer) {
  if (is_ascii(text)) {
    if (text.size() > buffer.size()) return std::nullopt;
    std::ranges::transform(text, buffer.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return std::string_view(buffer.data(), text.size());
  }
  // ICU reports an overflow when the result does not fit; a result that
  // exactly fills the buffer is complete, only not terminated.
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucasemap_utf8ToUpper(
      root_case_map(), buffer.data(), static_cast<int32_t>(buffer.size()),
      text.data(), static_cast<int32_t>(text.size()), &error);
  if (U_FAILURE(error)) return std::nullopt;
  return std::string_view(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace quillora
