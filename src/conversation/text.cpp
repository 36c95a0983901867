#include "text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace quillora {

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

std::optional<std::string_view> upper_case(std::string_view text,
                                           std::span<char> buffer) {
  // An answer of ASCII alone, as menu answers mostly are, is upper-cased
  // here, letter by letter, as ICU's full mapping does: 57 instructions for
  // a one-letter answer, where ICU's call takes 307 (callgrind).
  if (std::ranges::all_of(
          text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (text.size() > buffer.size()) return std::nullopt;
    std::ranges::transform(text, buffer.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return std::string_view(buffer.data(), text.size());
  }
  // Full mappings can lengthen text (ß becomes SS): the sink reports a
  // result that does not fit instead of writing past the buffer. The locale
  // is named on each call, "" for the root locale, instead of being held in
  // a case-map object: no state outlives the call, and the user's default
  // locale is never consulted.
  icu::CheckedArrayByteSink sink(buffer.data(),
                                 static_cast<int32_t>(buffer.size()));
  UErrorCode error = U_ZERO_ERROR;
  icu::CaseMap::utf8ToUpper("", /*options=*/0, icu::StringPiece(text), sink,
                            /*edits=*/nullptr, error);
  if (U_FAILURE(error) || sink.Overflowed()) return std::nullopt;
  return std::string_view(
      buffer.data(), static_cast<std::size_t>(sink.NumberOfBytesAppended()));
}

}  // namespace quillora
