#include "numbers/figures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quillora {

double floor_quotient(double x) {
  // std::fmod is exact: x minus the truncated quotient times the divisor.
  const double remainder = std::fmod(x, earth_gravity);
  double t = (x - remainder) / earth_gravity;
  if (remainder < 0) t -= 1;
  if (t == 0) return +0.0;
  double q = std::floor(t);
  if (t - q > 0.5) q += 1;
  return q;
}

std::optional<double> planet_weight(const Weight& weight, double gravity) {
  if (!weight.value) return std::nullopt;
  return floor_quotient(*weight.value) * gravity;
}

std::string render_result(double r) {
  if (std::isinf(r)) return r < 0 ? "-inf" : "inf";
  if (std::isnan(r)) return "nan";  // no weight and gravity produce one

  // Shortest round-trip digits in the form d[.ddd]e±XX; to_chars picks the
  // nearest digits when several strings of the shortest length read back.
  std::array<char, 32> scientific;
  const auto [end, error] =
      std::to_chars(scientific.data(), scientific.data() + scientific.size(), r,
                    std::chars_format::scientific);
  (void)error;  // 32 characters always hold a double's shortest form
  const std::string_view form(
      scientific.data(), static_cast<std::size_t>(end - scientific.data()));

  const bool negative = form.front() == '-';
  const std::size_t exponent_mark = form.find('e');
  std::string digits;
  for (const char c : form.substr(negative, exponent_mark - negative)) {
    if (c != '.') digits.push_back(c);
  }
  // r = 0.d1d2...dn x 10^e, one more than the exponent of d1.ddd x 10^x.
  // from_chars takes no '+', so skip the exponent's sign and apply it here.
  int power_of_d1 = 0;
  std::from_chars(form.data() + exponent_mark + 2, form.data() + form.size(),
                  power_of_d1);
  if (form[exponent_mark + 1] == '-') power_of_d1 = -power_of_d1;
  const int e = power_of_d1 + 1;
  const int n = static_cast<int>(digits.size());

  std::string text(negative ? "-" : "");
  if (e > -4 && e <= 16) {
    if (e <= 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-e), '0');
      text += digits;
    } else if (e < n) {
      text.append(digits, 0, static_cast<std::size_t>(e));
      text += '.';
      text.append(digits, static_cast<std::size_t>(e));
    } else {
      text += digits;
      text.append(static_cast<std::size_t>(e - n), '0');
      text += ".0";
    }
    return text;
  }
  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  const int power = e - 1;
  text += power < 0 ? "e-" : "e+";
  if (std::abs(power) < 10) text += '0';
  text += std::to_string(std::abs(power));
  return text;
}

}  // namespace quillora
