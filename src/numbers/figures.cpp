#include "numbers/figures.h"

#include <algorithm>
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

std::string_view render_result(double r, FigureBuffer& buffer) {
  char* out = buffer.data();
  const auto put = [&out](std::string_view text) {
    out = std::copy(text.begin(), text.end(), out);
  };
  const auto text = [&buffer, &out] {
    return std::string_view(buffer.data(),
                            static_cast<std::size_t>(out - buffer.data()));
  };
  if (std::isinf(r)) {
    put(r < 0 ? "-inf" : "inf");
    return text();
  }
  if (std::isnan(r)) {
    put("nan");  // no weight and gravity produce one
    return text();
  }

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
  std::array<char, 17> digit_chars;  // a double needs at most 17
  std::size_t digit_count = 0;
  for (const char c : form.substr(negative, exponent_mark - negative)) {
    if (c != '.') digit_chars[digit_count++] = c;
  }
  const std::string_view digits(digit_chars.data(), digit_count);
  // r = 0.d1d2...dn x 10^e, one more than the exponent of d1.ddd x 10^x.
  // from_chars takes no '+', so skip the exponent's sign and apply it here.
  int power_of_d1 = 0;
  std::from_chars(form.data() + exponent_mark + 2, form.data() + form.size(),
                  power_of_d1);
  if (form[exponent_mark + 1] == '-') power_of_d1 = -power_of_d1;
  const int e = power_of_d1 + 1;
  const int n = static_cast<int>(digits.size());

  if (negative) put("-");
  if (e > -4 && e <= 16) {
    if (e <= 0) {
      put("0.");
      out = std::fill_n(out, -e, '0');
      put(digits);
    } else if (e < n) {
      put(digits.substr(0, static_cast<std::size_t>(e)));
      put(".");
      put(digits.substr(static_cast<std::size_t>(e)));
    } else {
      put(digits);
      out = std::fill_n(out, e - n, '0');
      put(".0");
    }
    return text();
  }
  put(digits.substr(0, 1));
  if (n > 1) {
    put(".");
    put(digits.substr(1));
  }
  const int power = e - 1;
  put(power < 0 ? "e-" : "e+");
  if (std::abs(power) < 10) put("0");
  out = std::to_chars(out, buffer.data() + buffer.size(), std::abs(power)).ptr;
  return text();
}

std::string render_result(double r) {
  FigureBuffer buffer;
  return std::string(render_result(r, buffer));
}

}  // namespace quillora
