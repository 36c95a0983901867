// Fuzzes render_result with arbitrary 64-bit patterns (NaNs aside). Checks,
// with glibc's printf and strtod as the independent arithmetic:
// - the text reads back to the very same double;
// - no string of fewer significant digits reads back to it, and when the
//   nearest string of as many digits reads back, that is the one written;
// - the layout: plain notation exactly when -4 < e <= 16 (for the value
//   0.d1d2...dn x 10^e), whole numbers ending in ".0", no superfluous zeros,
//   exponents with a sign and at least two digits.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/figures.h"

namespace {

using quillora::render_result;

double current;  // the double under test, for failure reports

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(
      stderr, "render_result: %s: %.17g (0x%016llx) gave \"%.*s\"\n", what,
      current,
      static_cast<unsigned long long>(std::bit_cast<uint64_t>(current)),
      static_cast<int>(text.size()), text.data());
  std::abort();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
  for (const char c : s) {
    if (!is_digit(c)) return false;
  }
  return true;
}

// True when strtod reads the whole of `text` as exactly `r`.
bool reads_back_as(const std::string& text, double r) {
  char* end = nullptr;
  const double back = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() &&
         std::bit_cast<uint64_t>(back) == std::bit_cast<uint64_t>(r);
}

// The significant digits d1...dn and the exponent e of a rendered magnitude,
// read back from its text while checking its layout.
struct Decimal {
  std::string digits;
  int e = 0;
};

Decimal parse_plain(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) fail("no decimal point", text);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (whole.empty() || fraction.empty() || !all_digits(whole) ||
      !all_digits(fraction)) {
    fail("malformed plain notation", text);
  }
  if (whole.size() > 1 && whole.front() == '0') fail("leading zero", text);
  if (fraction != "0" && fraction.back() == '0') fail("trailing zero", text);

  Decimal decimal;
  if (whole != "0") {
    decimal.e = static_cast<int>(whole.size());
    decimal.digits = std::string(whole) + std::string(fraction);
  } else {
    const std::size_t first = fraction.find_first_not_of('0');
    if (first == std::string_view::npos) fail("zero digits", text);
    decimal.e = -static_cast<int>(first);
    decimal.digits = fraction.substr(first);
  }
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  return decimal;
}

Decimal parse_exponent(std::string_view text) {
  const std::size_t mark = text.find('e');
  const std::string_view mantissa = text.substr(0, mark);
  const std::string_view exponent = text.substr(mark + 1);
  if (mantissa.empty() || !is_digit(mantissa[0]) || mantissa[0] == '0') {
    fail("mantissa does not start with a non-zero digit", text);
  }
  Decimal decimal;
  decimal.digits = mantissa.substr(0, 1);
  if (mantissa.size() > 1) {
    const std::string_view rest = mantissa.substr(1);
    if (rest.size() < 2 || rest[0] != '.' || !all_digits(rest.substr(1)) ||
        rest.back() == '0') {
      fail("malformed mantissa", text);
    }
    decimal.digits += rest.substr(1);
  }
  if (exponent.size() < 3 || (exponent[0] != '+' && exponent[0] != '-') ||
      !all_digits(exponent.substr(1)) ||
      (exponent.size() > 3 && exponent[1] == '0')) {
    fail("exponent is not a sign and at least two digits", text);
  }
  const int power = std::atoi(std::string(exponent.substr(1)).c_str());
  decimal.e = (exponent[0] == '-' ? -power : power) + 1;
  return decimal;
}

// `r` (positive, finite) correctly rounded to `digits` significant digits by
// printf, as a mantissa of that many digits and the power of ten of its last
// digit.
struct Rounded {
  uint64_t mantissa;
  int power;
};

Rounded round_to(double r, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, r);
  Rounded rounded{0, 0};
  const char* c = buffer;
  for (; *c != 'e'; ++c) {
    if (is_digit(*c)) {
      rounded.mantissa =
          rounded.mantissa * 10 + static_cast<uint64_t>(*c - '0');
    }
  }
  rounded.power = std::atoi(c + 1) - (digits - 1);
  return rounded;
}

std::string decimal_text(uint64_t mantissa, int power) {
  return std::to_string(mantissa) + "e" + std::to_string(power);
}

// Checks the digits of `text`, the rendering of the finite, non-zero
// `magnitude`: no shorter string reads back, and the nearest string of as
// many digits is the one written whenever it reads back.
void check_digits(double magnitude, const Decimal& decimal,
                  std::string_view text) {
  const int n = static_cast<int>(decimal.digits.size());
  if (n > 1) {
    // Among strings of n - 1 digits, only the two around the magnitude can
    // lie within its rounding interval: the correctly rounded one and its
    // neighbours cover both.
    const Rounded shorter = round_to(magnitude, n - 1);
    for (const uint64_t mantissa :
         {shorter.mantissa - 1, shorter.mantissa, shorter.mantissa + 1}) {
      if (mantissa != 0 &&
          reads_back_as(decimal_text(mantissa, shorter.power), magnitude)) {
        fail("a shorter string reads back", text);
      }
    }
  }
  const Rounded nearest = round_to(magnitude, n);
  if (reads_back_as(decimal_text(nearest.mantissa, nearest.power), magnitude) &&
      (std::to_string(nearest.mantissa) != decimal.digits ||
       nearest.power + n != decimal.e)) {
    fail("not the nearest of the shortest strings", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  uint64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  const auto r = std::bit_cast<double>(bits);
  if (std::isnan(r)) return 0;
  current = r;
  const std::string text = render_result(r);

  if (std::isinf(r)) {
    if (text != (r < 0 ? "-inf" : "inf")) fail("wrong infinity", text);
    return 0;
  }
  if (!reads_back_as(text, r)) fail("does not read back", text);
  const bool negative = std::signbit(r);
  if (negative != (text.front() == '-')) fail("wrong sign", text);
  if (r == 0) {
    if (text != (negative ? "-0.0" : "0.0")) fail("wrong zero", text);
    return 0;
  }

  const std::string_view magnitude = std::string_view(text).substr(negative);
  const bool plain = magnitude.find('e') == std::string_view::npos;
  const Decimal decimal =
      plain ? parse_plain(magnitude) : parse_exponent(magnitude);
  if (plain != (decimal.e > -4 && decimal.e <= 16)) {
    fail("plain notation where exponent notation belongs, or back", text);
  }
  if (plain && (std::trunc(r) == r) != magnitude.ends_with(".0")) {
    fail("a whole number does not end in .0, or a fraction does", text);
  }
  check_digits(std::fabs(r), decimal, text);
  return 0;
}
