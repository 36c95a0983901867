#include "utf16.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace quillora {
namespace {

// Writes `c`, any code point, halves of pairs included, as UTF-8 at `out`;
// returns the end of what it wrote.
char* put_utf8(UChar32 c, char* out) {
  auto* const bytes = reinterpret_cast<uint8_t*>(out);
  int32_t written = 0;
  U8_APPEND_UNSAFE(bytes, written, c);
  return out + written;
}

// The half of a pair that the three bytes at the start of `bytes` encode,
// or nothing when they encode none.
std::optional<char16_t> encoded_half(std::string_view bytes) {
  if (bytes.size() < 3) return std::nullopt;
  const auto lead = static_cast<uint8_t>(bytes[0]);
  const auto second = static_cast<uint8_t>(bytes[1]);
  const auto third = static_cast<uint8_t>(bytes[2]);
  // The halves, U+D800 to U+DFFF, are ED A0 80 to ED BF BF.
  if (lead != 0xed || second < 0xa0 || second > 0xbf || third < 0x80 ||
      third > 0xbf) {
    return std::nullopt;
  }
  return static_cast<char16_t>(0xd000 | ((second & 0x3f) << 6) |
                               (third & 0x3f));
}

// A character of UTF-8 as console_units reads it: its code point, and the
// end of its bytes.
struct Character {
  UChar32 code_point;
  std::size_t end;
};

// The character at `at` in `bytes`.
Character character_at(std::string_view bytes, std::size_t at) {
  const auto* const data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto size = static_cast<int64_t>(bytes.size());
  auto i = static_cast<int64_t>(at);
  UChar32 c;
  U8_NEXT(data, i, size, c);
  if (c >= 0) return {.code_point = c, .end = static_cast<std::size_t>(i)};
  const std::optional<char16_t> half = encoded_half(bytes.substr(at));
  // Each byte of another invalid sequence is a character of its own.
  if (half) return {.code_point = *half, .end = at + 3};
  return {.code_point = 0xfffd, .end = at + 1};
}

}  // namespace

std::optional<std::size_t> ConsoleTyping::to_bytes(std::u16string_view typed,
                                                   char* out) {
  if (ends_at_ctrl_z_ && at_line_start_ && typed.starts_with(u"\x1a\r\n")) {
    return std::nullopt;
  }
  char* end = out;
  std::size_t i = 0;
  if (held_back_ != 0) {
    if (!typed.empty() && U16_IS_TRAIL(typed[0])) {
      end = put_utf8(U16_GET_SUPPLEMENTARY(held_back_, typed[0]), end);
      i = 1;
    } else {
      end = put_utf8(held_back_, end);
    }
    held_back_ = 0;
  }
  for (; i < typed.size(); ++i) {
    const char16_t unit = typed[i];
    if (U16_IS_LEAD(unit)) {
      if (i + 1 == typed.size()) {
        held_back_ = unit;
        break;
      }
      if (U16_IS_TRAIL(typed[i + 1])) {
        end = put_utf8(U16_GET_SUPPLEMENTARY(unit, typed[i + 1]), end);
        ++i;
        continue;
      }
    }
    end = put_utf8(unit, end);
  }
  if (!typed.empty()) at_line_start_ = typed.back() == u'\n';
  return static_cast<std::size_t>(end - out);
}

std::size_t console_units(std::string_view bytes, std::span<char16_t> out) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const Character character = character_at(bytes, i);
    const UChar32 c = character.code_point;
    const std::size_t units = U_IS_BMP(c) ? 1 : 2;
    if (out.size() - written < units) break;
    if (U_IS_BMP(c)) {
      out[written++] = static_cast<char16_t>(c);
    } else {
      out[written++] = U16_LEAD(c);
      out[written++] = U16_TRAIL(c);
    }
    i = character.end;
  }
  return written;
}

std::size_t character_end(std::string_view bytes, std::size_t most) {
  if (bytes.size() <= most) return bytes.size();
  // Every byte but a continuation byte starts a character, and one starts
  // at `most` unless a character that begins in the three bytes before it
  // holds it.
  const auto continues = [bytes](std::size_t at) {
    return (static_cast<uint8_t>(bytes[at]) & 0xc0) == 0x80;
  };
  if (!continues(most)) return most;
  for (std::size_t start = most; start-- > most - 3;) {
    if (!continues(start)) {
      return character_at(bytes, start).end > most ? start : most;
    }
  }
  return most;
}

}  // namespace quillora
