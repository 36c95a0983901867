// Fuzzes floor_quotient on whole numbers below 2^53 in magnitude against the
// exact floor of the number divided by the double 9.8, computed with 128-bit
// integers: that double is 2758454771764429 / 2^48, so the floor of n / 9.8
// is the floor of n * 2^48 / 2758454771764429. A zero quotient must be +0.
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

namespace {

__extension__ using Int128 = __int128;  // a compiler extension, hence the mark

constexpr int64_t kNumerator = 2758454771764429;
constexpr int64_t kLimit = int64_t{1} << 53;
static_assert(quillora::earth_gravity * 0x1p48 == 2758454771764429.0);

void check(int64_t n) {
  if (n <= -kLimit || n >= kLimit) return;
  const Int128 scaled = static_cast<Int128>(n) * (Int128{1} << 48);
  Int128 floor = scaled / kNumerator;
  if (scaled % kNumerator != 0 && scaled < 0) floor -= 1;
  const auto expected = static_cast<double>(static_cast<int64_t>(floor));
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
  check_around(n / kNumerator * kNumerator);
  return 0;
}
