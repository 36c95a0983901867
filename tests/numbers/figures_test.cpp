#include "numbers/figures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "support/exact_floor_quotient.h"

namespace quillora {
namespace {

// The double 9.8 lies slightly above the decimal 9.8, so 49 divided by it is just under 5 and
// floors to 4, and -49 floors to -5. An ordinary double division rounds 49 / 9.8 to 5 before any
// floor is taken, which these rows catch.
TEST(FloorQuotient, DividesByTheBinaryValueOf9Point8) {
  const struct {
    double weight;
    double quotient;
  } cases[] = {
      {49, 4},
      {98, 9},
      {147, 14},
      {196, 19},
      {70, 7},
      {99, 10},
      {100, 10},
      {-49, -5},
      {-98, -10},
      {-1, -1},
      {-9, -1},
      {-10, -2},
      {1e20, 1.0204081632653061e19},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(floor_quotient(c.weight), c.quotient) << "for " << c.weight;
  }
}

// -0.0 compares equal to 0, so only signbit can tell the two zeros apart.
TEST(FloorQuotient, SmallWeightsGivePositiveZero) {
  for (int weight = 0; weight <= 9; ++weight) {
    const double q = floor_quotient(weight);
    EXPECT_EQ(q, 0) << "for " << weight;
    EXPECT_FALSE(std::signbit(q)) << "for " << weight;
  }
  EXPECT_FALSE(std::signbit(floor_quotient(-0.0)));
}

// The oracle itself, on quotients known apart from it: those of multiples of
// 49 and of a negative weight, and that of the largest weight it takes.
static_assert(testing::exact_floor_quotient(49) == 4);
static_assert(testing::exact_floor_quotient(-49) == -5);
static_assert(testing::exact_floor_quotient(-10) == -2);
static_assert(testing::exact_floor_quotient((int64_t{1} << 53) - 1) ==
              919101964769488);

TEST(FloorQuotient, MatchesExactIntegerArithmeticBelow2To53) {
  ASSERT_EQ(earth_gravity,
            static_cast<double>(testing::kEarthGravityTimes2To48) /
                std::ldexp(1.0, 48));
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int64_t> any(-(int64_t{1} << 53) + 1,
                                             (int64_t{1} << 53) - 1);
  std::uniform_int_distribution<int64_t> small(-100'000, 100'000);
  for (int i = 0; i < 200'000; ++i) {
    const int64_t n = i % 2 ? any(random) : small(random);
    ASSERT_EQ(floor_quotient(static_cast<double>(n)),
              static_cast<double>(testing::exact_floor_quotient(n)))
        << "for " << n;
  }
}

// Quotients of 2^53 and more, which a unit that keeps doubles in registers of
// 64-bit significands (the x87) holds whole where binary64 rounds them. The
// expected quotients were computed apart from this code, with binary64
// (SSE2) arithmetic.
TEST(FloorQuotient, RoundsEveryStepToADouble) {
  const struct {
    double weight;
    double quotient;
  } cases[] = {
      {39516129032257680.0, 4032258064516088.0},
      {36029082556416536.0, 3676436995552706.0},
      {98037844084808976.0, 10003861641307038.0},
      {-18723262450522841088.0, -1910536984747228416.0},
      {2494428432902066327452242764797837312.0, 2.545335135614353e+35},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(floor_quotient(c.weight), c.quotient) << "for " << c.weight;
  }
}

TEST(PlanetWeight, MultipliesTheQuotientByTheGravity) {
  EXPECT_EQ(planet_weight(Weight{"70", 70}, 24.8), 7 * 24.8);
  const std::optional<double> five = planet_weight(Weight{"5", 5}, 1.6);
  EXPECT_TRUE(five && *five == 0 && !std::signbit(*five));  // +0.0
  // The weight has a value, so there is a figure even though the product overflows: infinity, not
  // an empty optional.
  EXPECT_EQ(planet_weight(Weight{"", std::numeric_limits<double>::max()}, 24.8),
            std::numeric_limits<double>::infinity());
  EXPECT_FALSE(planet_weight(Weight{std::string(400, '9'), std::nullopt}, 1.6)
                   .has_value());
}

// Figures that a unit keeping doubles in registers of 64-bit significands
// (the x87) gets wrong: products rounded twice, and quotients of 2^53 and
// more, which it keeps whole, up to 10^30. Each weight is a double
// (39516129032257680 is what 39516129032257682 reads as). The expected texts
// were computed apart from this code, with binary64 (SSE2) arithmetic.
TEST(PlanetWeight, RoundsEveryStepToADouble) {
  const struct {
    double weight;
    double gravity;
    const char* text;
  } cases[] = {
      {60163, 1.6, "9822.4"},
      {60163, 8.9, "54637.1"},
      {-60160, 10.4, "-63845.6"},
      {67532, 8.87, "61123.16999999999"},
      {-2758705216314215, 11.15, "-3138730934888115.5"},
      {16538916445566590.0, 1.6, "2700231256419033.5"},
      {39516129032257680.0, 1.6, "6451612903225741.0"},
      {110112359550561808.0, 8.9, "1.0000000000000002e+17"},
      {18447844263679287296.0, 24.8, "4.668434058563737e+19"},
      {-1000089122858299961124388339712.0, 3.7, "-3.7758466883425615e+29"},
  };
  for (const auto& c : cases) {
    const std::optional<double> figure =
        planet_weight(Weight{"", c.weight}, c.gravity);
    EXPECT_EQ(figure ? render_result(*figure) : "no figure", c.text)
        << "for weight " << c.weight << " and gravity " << c.gravity;
  }
}

TEST(RenderResult, WritesShortestDigitsInTheFigureLayout) {
  const struct {
    double r;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {16.0, "16.0"},
      {248.0, "248.0"},
      {173.6, "173.6"},
      {-1.6, "-1.6"},
      // 7 x 1.6 and 10 x 8.87 in binary64, written out: a product in the
      // table would be the compiler's, which on the x87 may keep it in long
      // double and round it once, to 11.2 and 88.7.
      {11.200000000000001, "11.200000000000001"},
      {88.69999999999999, "88.69999999999999"},
      {0.00012345, "0.00012345"},
      {1e15, "1000000000000000.0"},
      {1234567890123456.8, "1234567890123456.8"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render_result(c.r), c.text) << "for " << c.text;
  }
}

// Plain notation ends where 0.d1d2...dn x 10^e has e of -4 or 17; beyond,
// the exponent has a sign and at least two digits, up to the three of the
// largest double and the smallest subnormal.
TEST(RenderResult, WritesEveryExponentForm) {
  const struct {
    double r;
    const char* text;
  } cases[] = {
      {0.0001, "0.0001"},
      {0.00099999, "0.00099999"},
      {9.9999e-05, "9.9999e-05"},
      {1e-05, "1e-05"},
      {-1.5e-05, "-1.5e-05"},
      {1.2345e-09, "1.2345e-09"},
      {-1e-10, "-1e-10"},
      {2.5e-99, "2.5e-99"},
      {1e-100, "1e-100"},
      {-3.14e-123, "-3.14e-123"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {1.23e-320, "1.23e-320"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {-std::numeric_limits<double>::denorm_min(), "-5e-324"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {-1.2e16, "-1.2e+16"},
      {12345678901234567.0, "1.2345678901234568e+16"},
      {1.6326530612244898e19, "1.6326530612244898e+19"},
      {1.5e99, "1.5e+99"},
      {1e100, "1e+100"},
      {-6.02e123, "-6.02e+123"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render_result(c.r), c.text) << "for " << c.text;
  }
}

// The longest texts a figure can have: their digits and exponents must fit
// the buffers they are read into (AddressSanitizer reports an overflow).
TEST(RenderResult, WritesTheLongestFiguresIntoItsBuffer) {
  // Each row has a sign and 17 significant digits; the longest texts are 24 characters.
  const struct {
    double r;
    const char* text;
  } cases[] = {
      {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
      {-0.00012345678901234567, "-0.00012345678901234567"},
      {-1234567890123456.8, "-1234567890123456.8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render_result(c.r), c.text) << "for " << c.text;
  }
}

// Weight 49 at gravity 1.6 gives 4 * 1.6, "6.4", where a quotient of 5 would give "8.0".
TEST(RenderResult, WritesEveryDestinationFigureForTheExampleWeights) {
  const struct {
    double weight;
    double gravity;
    const char* text;
  } cases[] = {
      {70, 1.6, "11.200000000000001"},
      {70, 3.7, "25.900000000000002"},
      {70, 8.87, "62.089999999999996"},
      {70, 24.8, "173.6"},
      {70, 10.4, "72.8"},
      {70, 8.9, "62.300000000000004"},
      {70, 11.15, "78.05"},
      {49, 1.6, "6.4"},
      {99, 1.6, "16.0"},
      {100, 8.87, "88.69999999999999"},
      {100, 24.8, "248.0"},
      {9, 24.8, "0.0"},
      {0, 1.6, "0.0"},
      {-1, 1.6, "-1.6"},
      {1e20, 1.6, "1.6326530612244898e+19"},
  };
  for (const auto& c : cases) {
    const std::optional<double> figure =
        planet_weight(Weight{"", c.weight}, c.gravity);
    // "no figure" matches no row, so a missing figure fails the comparison instead of
    // dereferencing an empty optional.
    EXPECT_EQ(figure ? render_result(*figure) : "no figure", c.text)
        << "for weight " << c.weight << " and gravity " << c.gravity;
  }
}

}  // namespace
}  // namespace quillora
