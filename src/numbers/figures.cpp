#include "figures.h"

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

// Appends pieces of text at `out`, which it moves past them.
class Writer {
 public:
  explicit Writer(char* out) : out_(out) {}
  void put(std::string_view text) { out_ = std::ranges::copy(text, out_).out; }
  void zeros(int count) { out_ = std::fill_n(out_, count, '0'); }
  char* end() const { return out_; }

 private:
  char* out_;
};

// Writes `number` in plain notation when -4 < e <= 16, else in exponent
// notation with a signed exponent of at least two digits.
char* lay_out(const ShortestDigits& number, char* out) {
  Writer writer(out);
  const std::string_view digits = number.digits();
  const int e = number.exponent;
  const int n = number.count;
  if (number.negative) writer.put("-");
  if (e > -4 && e <= 16) {
    if (e <= 0) {
      writer.put("0.");
      writer.zeros(-e);
      writer.put(digits);
    } else if (e < n) {
      writer.put(digits.substr(0, static_cast<std::size_t>(e)));
      writer.put(".");
      writer.put(digits.substr(static_cast<std::size_t>(e)));
    } else {
      writer.put(digits);
      writer.zeros(e - n);
      writer.put(".0");
    }
    return writer.end();
  }
  writer.put(digits.substr(0, 1));
  if (n > 1) {
    writer.put(".");
    writer.put(digits.substr(1));
  }
  const int power = e - 1;
  writer.put(power < 0 ? "e-" : "e+");
  if (std::abs(power) < 10) writer.put("0");
  char* const end = writer.end();
  return std::to_chars(end, end + 3, std::abs(power)).ptr;
}

}  // namespace

std::string render_result(double r) {
  if (std::isinf(r)) return r < 0 ? "-inf" : "inf";
  if (std::isnan(r)) return "nan";  // no weight and gravity make one
  // Room for the longest text, "-1.7976931348623157e+308".
  std::array<char, 24> text;
  char* const end = lay_out(shortest_digits(r), text.data());
  return {text.data(), static_cast<std::size_t>(end - text.data())};
}

}  // namespace quillora
