// Fuzzes floor_quotient on whole numbers below 2^53 in magnitude against the
// exact floor of the number divided by the double 9.8, computed in 64-bit
// integers (exact_floor_quotient). A zero quotient must be +0.
//
// Besides the fuzzed number itself, its neighbours and the multiples of 49
// and of 2758454771764429 nearest to it are checked: that is where a floor
// division by a number just above 9.8 goes wrong.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/figures.h"
#include "support/exact_floor_quotient.h"

namespace {

using quillora::testing::exact_floor_quotient;
using quillora::testing::kEarthGravityTimes2To48;

constexpr int64_t kLimit = int64_t{1} << 53;
static_assert(quillora::earth_gravity * 0x1p48 ==
              static_cast<double>(kEarthGravityTimes2To48));

void check(int64_t n) {
  if (n <= -kLimit || n >= kLimit) return;
  const auto expected = static_cast<double>(exact_floor_quotient(n));
  const double q = quillora::floor_quotient(static_cast<double>(n));
  if (q != expected || (q == 0 && std::signbit(q))) {
    std::fprintf(stderr, "floor_quotient(%lld) gave %.17g, not %.17g\n",
                 static_cast<long long>(n), q, expected);
    std::abort();
  }
}

void check_around(int64_t n) {
  for (int64_t delta = -2; delta <= 2; ++delta) check(n + delta);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  uint64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  const int64_t n = static_cast<int64_t>(bits) % kLimit;  // keeps the sign
  check_around(n);
  check_around(n / 49 * 49);
  check_around(n / kEarthGravityTimes2To48 * kEarthGravityTimes2To48);
  return 0;
}
