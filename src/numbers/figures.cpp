#include "figures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quillora {

double floor_quotient(double x) {
  // std::fmod is exact: x minus the truncated quotient times the divisor.
  const double remainder = std::fmod(x, earth_gravity);
  double t = (x - remainder) / earth_gravity;
  if (remainder < 0) t -= 1;
  double q = std::floor(t);
  if (t - q > 0.5) q += 1;
  return q;
}

std::optional<double> planet_weight(const Weight& weight, double gravity) {
  if (!weight.value) return std::nullopt;
  return floor_quotient(*weight.value) * gravity;
}

namespace {

// A finite double as its shortest round-trip digits d1...dn and the decimal
// exponent e for which |r| = 0.d1d2...dn x 10^e.
struct ShortestDigits {
  bool negative = false;
  std::array<char, 17> chars;  // a double needs at most 17 digits
  int count = 0;
  int exponent = 0;

  std::string_view digits() const {
    return {chars.data(), static_cast<std::size_t>(count)};
  }
};

ShortestDigits shortest_digits(double r) {
  // to_chars writes the shortest round-trip digits as d[.ddd]e±XX, picking
  // the nearest digits when several strings of the shortest length read back.
  std::array<char, 32> scientific;
  const auto [end, error] =
      std::to_chars(scientific.data(), scientific.data() + scientific.size(), r,
                    std::chars_format::scientific);
  (void)error;  // 32 characters always hold a double's shortest form
  const std::string_view form(
      scientific.data(), static_cast<std::size_t>(end - scientific.data()));

  ShortestDigits shortest;
  shortest.negative = form.front() == '-';
  const std::size_t exponent_mark = form.find('e');
  for (const char c :
       form.substr(shortest.negative, exponent_mark - shortest.negative)) {
    if (c != '.') {
      shortest.chars[static_cast<std::size_t>(shortest.count++)] = c;
    }
  }
  // from_chars takes no '+', so skip the exponent's sign and apply it here.
  int power_of_d1 = 0;
  std::from_chars(form.data() + exponent_mark + 2, form.data() + form.size(),
                  power_of_d1);
  if (form[exponent_mark + 1] == '-') power_of_d1 = -power_of_d1;
  // 0.d1d2...dn has its point one place further left than d1.d2...dn.
  shortest.exponent = power_of_d1 + 1;
  return shortest;
}

// The text of `number`: plain notation when -4 < e <= 16, else exponent
// notation with a signed exponent of at least two digits.
std::string lay_out(const ShortestDigits& number) {
  const std::string_view digits = number.digits();
  const int e = number.exponent;
  const int n = number.count;
  std::string text(number.negative ? "-" : "");
  if (e > -4 && e <= 16) {
    if (e <= 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-e), '0');
      text += digits;
    } else if (e < n) {
      const auto point = static_cast<std::size_t>(e);
      text += digits.substr(0, point);
      text += '.';
      text += digits.substr(point);
    } else {
      text += digits;
      text.append(static_cast<std::size_t>(e - n), '0');
      text += ".0";
    }
    return text;
  }
  text += digits.front();
  if (n > 1) {
    text += '.';
    text += digits.substr(1);
  }
  const int power = e - 1;
  text += power < 0 ? "e-" : "e+";
  if (std::abs(power) < 10) text += '0';
  text += std::to_string(std::abs(power));
  return text;
}

}  // namespace

std::string render_result(double r) {
  if (std::isinf(r)) return r < 0 ? "-inf" : "inf";
  return lay_out(shortest_digits(r));
}

}  // namespace quillora
