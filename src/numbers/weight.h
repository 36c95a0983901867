// The user's weight: reading a typed whole number into its canonical text
// and its nearest double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

struct Weight {
  // The number in canonical decimal: a minus sign only when negative, then
  // the digits without leading zeros ("0" for zero). Keeps every digit.
  std::string text;
  // The number rounded to the nearest double, ties to even; absent when it
  // rounds beyond the largest finite double.
  std::optional<double> value;
};

// Reads a whole number from a UTF-8 answer line: optional white space, an
// optional sign directly before the first digit, one or more decimal digits
// of any script with single underscores allowed between two digits, optional
// white space. Returns nothing for any other line.
std::optional<Weight> read_weight(std::string_view line);

// Whether an answer line that begins with `start` may be one that
// read_weight accepts: false once a character of `start` shows that no such
// line is. A line refused here need not be read to its end.
bool may_begin_weight(std::string_view start);

}  // namespace quillora
