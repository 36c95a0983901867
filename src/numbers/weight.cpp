#include "weight.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quillora {
namespace {

// White space around a number: six ASCII characters, and beyond ASCII the
// space separators and the characters Unicode's bidi algorithm treats as
// white space or as block and segment separators.
bool is_white_space(UChar32 c) {
  if (c < 0x80) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
  }
  if (u_charType(c) == U_SPACE_SEPARATOR) return true;
  const UCharDirection direction = u_charDirection(c);
  return direction == U_WHITE_SPACE_NEUTRAL || direction == U_BLOCK_SEPARATOR ||
         direction == U_SEGMENT_SEPARATOR;
}

// The value of a decimal digit of any script, or -1 for any other character
// (and for an invalid byte).
int32_t digit_value(UChar32 c) {
  if (c < 0x80) return c >= '0' && c <= '9' ? c - '0' : -1;
  return u_charDigitValue(c);
}

// Walks a UTF-8 line one character at a time. An invalid byte reads as a
// negative value, which is neither white space nor a digit.
class Utf8Cursor {
 public:
  explicit Utf8Cursor(std::string_view line)
      : bytes_(reinterpret_cast<const uint8_t*>(line.data())),
        size_(static_cast<int64_t>(line.size())) {}

  bool done() const { return next_ == size_; }
  std::size_t bytes_left() const {
    return static_cast<std::size_t>(size_ - next_);
  }

  UChar32 peek() const {
    int64_t i = next_;
    UChar32 c;
    U8_NEXT(bytes_, i, size_, c);
    return c;
  }

  void advance() { U8_FWD_1(bytes_, next_, size_); }

  // Takes the run of ASCII digits that starts here, possibly empty. Blocks
  // of 64 bytes are checked whole, by a loop without an early exit that the
  // compiler turns into a few vector instructions: 0.6 instructions a digit
  // where a search byte by byte took 4.7 (callgrind, 10^7 digits).
  std::string_view take_ascii_digits() {
    constexpr std::ptrdiff_t kBlock = 64;
    const uint8_t* const start = bytes_ + next_;
    const uint8_t* const line_end = bytes_ + size_;
    const uint8_t* block = start;
    for (; line_end - block >= kBlock; block += kBlock) {
      uint8_t highest = 0;  // of the bytes less '0': at most 9 for digits
      for (std::ptrdiff_t i = 0; i < kBlock; ++i) {
        highest = std::max(highest, static_cast<uint8_t>(block[i] - '0'));
      }
      if (highest > 9) break;
    }
    const uint8_t* const end = std::find_if_not(
        block, line_end,
        [](uint8_t byte) { return byte >= '0' && byte <= '9'; });
    next_ += end - start;
    return {reinterpret_cast<const char*>(start),
            static_cast<std::size_t>(end - start)};
  }

  void skip_white_space() {
    while (!done() && is_white_space(peek())) advance();
  }

 private:
  const uint8_t* bytes_;
  int64_t size_;
  int64_t next_ = 0;
};

// How much of an answer line the reader is given.
enum class Extent : std::uint8_t {
  kWhole,  // the whole line
  kStart,  // only its start: the line may go on after it ends
};

// Reads the digits with their underscores and returns the number's canonical
// text: a minus sign when `negative`, then the digits in ASCII without
// leading zeros, or "0" for zero. Each digit is written once, straight into
// the text, so a number of millions of digits is copied only once. Returns
// nothing when there is no digit or an underscore is not between two digits,
// unless only the `extent` of a line's start ends before either shows.
std::optional<std::string> read_canonical_text(Utf8Cursor& cursor,
                                               bool negative, Extent extent) {
  // Every digit takes at least one byte; one more leaves room for the sign.
  std::string text;
  text.reserve(cursor.bytes_left() + 1);
  if (negative) text.push_back('-');
  const std::size_t first_digit = text.size();
  bool after_digit = false;
  while (!cursor.done()) {
    // ASCII digits, the usual case, are copied a run at a time rather than
    // decoded one character at a time.
    std::string_view run = cursor.take_ascii_digits();
    if (!run.empty()) {
      if (text.size() == first_digit) {
        run.remove_prefix(std::min(run.find_first_not_of('0'), run.size()));
      }
      text.append(run);
      after_digit = true;
      continue;
    }
    const UChar32 c = cursor.peek();
    const int32_t digit = digit_value(c);
    if (digit >= 0) {
      // A leading zero is left out.
      if (digit > 0 || text.size() > first_digit) {
        text.push_back(static_cast<char>('0' + digit));
      }
      after_digit = true;
    } else if (c == '_' && after_digit) {
      after_digit = false;
    } else {
      break;
    }
    cursor.advance();
  }
  // No digit, or a trailing '_': a line's start may yet go on with a digit.
  if (!after_digit && (extent == Extent::kWhole || !cursor.done())) {
    return std::nullopt;
  }
  if (text.size() == first_digit) return "0";  // also for -0
  return text;
}

std::optional<double> nearest_double(const std::string& text) {
  // More digits than this make at least 10^309, past the largest double
  // (about 1.8 x 10^308): a weight of millions of digits is not parsed.
  constexpr std::size_t kMostDigits = 309;
  if (text.size() - (text.front() == '-' ? 1 : 0) > kMostDigits) {
    return std::nullopt;
  }
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;  // beyond the largest finite double
  }
  return value;
#else
  // Standard libraries without from_chars for double (libc++ before LLVM 20)
  // run on C libraries whose strtod rounds correctly: glibc, macOS, the BSDs.
  // The text is plain ASCII digits, which no locale reads differently.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) {
    return std::nullopt;  // beyond the largest finite double
  }
  return value;
#endif
}

// The canonical text of the whole number that `line` holds, or nothing when
// it holds anything else; of a line's start, when it may begin one.
std::optional<std::string> whole_number_text(std::string_view line,
                                             Extent extent) {
  Utf8Cursor cursor(line);
  cursor.skip_white_space();
  bool negative = false;
  if (!cursor.done() && (cursor.peek() == '+' || cursor.peek() == '-')) {
    negative = cursor.peek() == '-';
    cursor.advance();
  }
  std::optional<std::string> text =
      read_canonical_text(cursor, negative, extent);
  if (!text) return std::nullopt;
  cursor.skip_white_space();
  if (!cursor.done()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<Weight> read_weight(std::string_view line) {
  std::optional<std::string> text = whole_number_text(line, Extent::kWhole);
  if (!text) return std::nullopt;
  Weight weight;
  weight.text = std::move(*text);
  weight.value = nearest_double(weight.text);
  return weight;
}

bool may_begin_weight(std::string_view start) {
  return whole_number_text(start, Extent::kStart).has_value();
}

}  // namespace quillora
