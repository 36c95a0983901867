// The figures of the destination messages: the floor division of a weight by
// Earth's gravity, the product with a destination's gravity, and its text.
#pragma once

#include <optional>
#include <string>

#include "weight.h"

namespace quillora {

// The divisor of every figure: the double nearest 9.8, a little above 9.8.
inline constexpr double earth_gravity = 9.8;

// The floor division of `x` by earth_gravity, as a whole-number double; +0
// when the quotient is zero. For |x| below 2^53 it is exactly the floor of the
// true quotient of x by the binary value of 9.8 (so 49 gives 4, not 5).
double floor_quotient(double x);

// The figure for a destination: floor_quotient of the weight's value times
// `gravity`, one double multiplication, never -0; it may overflow to
// infinity. Returns nothing when the weight has no double value.
std::optional<double> planet_weight(const Weight& weight, double gravity);

// The text of a figure: the shortest digits that read back as `r` (the
// nearest such when several do), in plain notation when the decimal exponent
// e of 0.d1d2...dn x 10^e is above -4 and at most 16, with whole numbers
// ending in ".0"; otherwise in exponent notation ("1.6326530612244898e+19",
// "5e-324"). Infinities are "inf" and "-inf". `r` is never NaN: no weight
// and gravity make one.
std::string render_result(double r);

}  // namespace quillora
