// Fuzzes read_weight with arbitrary bytes as the answer line. It must never
// crash, and every accepted answer is checked against properties that do not
// rely on the reader's own logic:
// - the canonical text has the canonical form and reads back to the same
//   Weight;
// - the value is the correctly rounded double of the text, absent exactly
//   when that overflows (glibc's strtod gives the second opinion);
// - accepted white space around the answer, or single underscores between
//   its digits, change nothing.
// Lines of plain ASCII are also decided by a small reference reader.

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/weight.h"

namespace {

using quillora::read_weight;
using quillora::Weight;

[[noreturn]] void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "read_weight: %s, for the line \"%.*s\"\n", what,
               static_cast<int>(line.size()), line.data());
  std::abort();
}

bool same_weight(const std::optional<Weight>& a,
                 const std::optional<Weight>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->text != b->text) return false;
  if (a->value.has_value() != b->value.has_value()) return false;
  return !a->value || std::bit_cast<uint64_t>(*a->value) ==
                          std::bit_cast<uint64_t>(*b->value);
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// "0", or an optional minus sign and digits without a leading zero.
bool is_canonical(std::string_view text) {
  if (text == "0") return true;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty() || text.front() == '0') return false;
  for (const char c : text) {
    if (!is_ascii_digit(c)) return false;
  }
  return true;
}

// The double nearest the decimal `text` by strtod, or nothing on overflow.
std::optional<double> strtod_value(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) {
    return std::numeric_limits<double>::quiet_NaN();  // equal to no value
  }
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// The reader's rules for ASCII-only lines, written out plainly: white space,
// an optional sign, digits with single underscores between two digits, white
// space. Returns the canonical text, or nothing when the line is refused.
std::optional<std::string> reference_text(std::string_view line) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t first = line.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view number =
      line.substr(first, line.find_last_not_of(kWhiteSpace) - first + 1);
  bool negative = false;
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  if (number.empty()) return std::nullopt;
  std::string digits;
  for (std::size_t i = 0; i < number.size(); ++i) {
    if (is_ascii_digit(number[i])) {
      if (!digits.empty() || number[i] != '0') digits.push_back(number[i]);
    } else if (number[i] != '_' || i == 0 || i + 1 == number.size() ||
               !is_ascii_digit(number[i - 1]) ||
               !is_ascii_digit(number[i + 1])) {
      return std::nullopt;
    }
  }
  if (digits.empty()) return "0";
  return negative ? "-" + digits : digits;
}

// `line` with an underscore put between every two adjacent decimal digits
// (characters of general category Nd, of any script).
std::string with_underscores(std::string_view line) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
  const auto size = static_cast<int32_t>(line.size());
  std::string result;
  bool after_digit = false;
  for (int32_t i = 0; i < size;) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, size, c);
    const bool digit = c >= 0 && u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
    if (digit && after_digit) result.push_back('_');
    result.append(line.substr(static_cast<std::size_t>(start),
                              static_cast<std::size_t>(i - start)));
    after_digit = digit;
  }
  return result;
}

// White space that may surround a number: ASCII, a next line, and space,
// line and paragraph separators.
constexpr std::string_view kWhiteSpace[] = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085",
    "\u00a0", "\u1680", "\u2003", "\u2028", "\u2029", "\u202f", "\u3000",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::optional<Weight> weight = read_weight(line);

  bool ascii = true;
  for (const char c : line)
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    const std::optional<std::string> expected = reference_text(line);
    if (expected.has_value() != weight.has_value()) {
      fail(expected ? "refused a whole number" : "accepted a non-number", line);
    }
    if (expected && *expected != weight->text) fail("wrong text", line);
  }
  if (!weight) return 0;

  if (!is_canonical(weight->text)) fail("text is not canonical", line);
  if (!same_weight(read_weight(weight->text), weight)) {
    fail("text does not read back to the same weight", line);
  }
  const std::optional<double> value = strtod_value(weight->text);
  if (value.has_value() != weight->value.has_value() ||
      (value && std::bit_cast<uint64_t>(*value) !=
                    std::bit_cast<uint64_t>(*weight->value))) {
    fail("value is not the correctly rounded double of the text", line);
  }

  std::string all_around;
  for (const std::string_view space : kWhiteSpace) {
    all_around += space;
    const std::string wrapped = std::string(space) + line + std::string(space);
    if (!same_weight(read_weight(wrapped), weight)) {
      fail("white space around the answer changed the result", line);
    }
  }
  if (!same_weight(read_weight(all_around + line + all_around), weight)) {
    fail("white space around the answer changed the result", line);
  }
  if (!same_weight(read_weight(with_underscores(line)), weight)) {
    fail("underscores between the digits changed the result", line);
  }
  return 0;
}
