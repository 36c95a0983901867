// The exact floor of a whole number divided by the double nearest 9.8, in
// 64-bit integers, for the tests and the fuzzer to hold floor_quotient to.
#pragma once

#include <cstdint>

namespace quillora::testing {

// The double nearest 9.8 is kEarthGravityTimes2To48 / 2^48.
inline constexpr std::int64_t kEarthGravityTimes2To48 = 2758454771764429;

// The floor of n / 9.8 for the double 9.8, that is of
// n * 2^48 / kEarthGravityTimes2To48, for |n| below 2^53. The division is
// long division of |n| followed by 48 zero bits, a byte at a time: each
// remainder is below the divisor, under 2^52, so a byte more stays under
// 2^60.
constexpr std::int64_t exact_floor_quotient(std::int64_t n) {
  constexpr auto divisor = static_cast<std::uint64_t>(kEarthGravityTimes2To48);
  const std::uint64_t magnitude =
      n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::uint64_t quotient = magnitude / divisor;
  std::uint64_t remainder = magnitude % divisor;
  for (int byte = 0; byte < 6; ++byte) {
    remainder <<= 8;
    quotient = (quotient << 8) | (remainder / divisor);
    remainder %= divisor;
  }
  // Below 2^53 / 9.8, so it fits; a negative quotient with a remainder goes
  // down to the next whole number.
  const auto whole = static_cast<std::int64_t>(quotient);
  return n >= 0 ? whole : -whole - (remainder != 0 ? 1 : 0);
}

}  // namespace quillora::testing
