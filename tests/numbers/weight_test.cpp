#include "numbers/weight.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "support/same_bytes.h"

namespace quillora {
namespace {

constexpr std::string_view kLargestDouble =
    "17976931348623157081452742373170435679807056752584499659891747680315726"
    "07800285387605895586327668781715404589535143824642343213268894641827684"
    "67546703537516986049910576551282076245490090389328944075868508455133942"
    "30458323690322294816580855933212334827479782620414472316873817718091929"
    "9881250404026184124858368";
// Halfway between the largest double and 2^1024: ties to even round it up.
constexpr std::string_view kHalfwayPastLargest =
    "17976931348623158079372897140530341507993413271003782693617377898044496"
    "82927647509466490179775872070963302864166928879109465555478519404026306"
    "57488671505820681908902000708383676273854845817711531764475730270069855"
    "57136695962284291481986083493647529271907416844436551070434271155969950"
    "8093042880177904174497792";
constexpr std::string_view kJustBelowHalfway =
    "17976931348623158079372897140530341507993413271003782693617377898044496"
    "82927647509466490179775872070963302864166928879109465555478519404026306"
    "57488671505820681908902000708383676273854845817711531764475730270069855"
    "57136695962284291481986083493647529271907416844436551070434271155969950"
    "8093042880177904174497791";

// A double's bits, so that values compare exactly and -0 differs from 0.
std::optional<uint64_t> bits(std::optional<double> value) {
  if (!value) return std::nullopt;
  return std::bit_cast<uint64_t>(*value);
}

struct Accepted {
  std::string line;
  std::string text;
  std::optional<double> value;
};

TEST(ReadWeight, AcceptsWholeNumbersInCanonicalForm) {
  const double largest = std::numeric_limits<double>::max();
  const Accepted cases[] = {
      {"70", "70", 70},
      {"042", "42", 42},
      {"+7", "7", 7},
      {"-0", "0", 0},
      {"-000", "0", 0},
      {"-5", "-5", -5},
      {"1_5", "15", 15},
      {"1_0_0_0", "1000", 1000},
      {"  70\t", "70", 70},
      {"\v\f\r 9 \n", "9", 9},
      {"\u0664\u0662", "42", 42},          // Arabic-Indic digits
      {"\uff17\uff10", "70", 70},          // full-width digits
      {"\u00a070\u3000", "70", 70},        // no-break, ideographic
      {"\u202870\u2029\u0085", "70", 70},  // separators, NEL
      {"-1_\u0969", "-13", -13},           // mixed scripts
      {"0_0_7", "7", 7},                   // leading zeros between _
      {"-0_1", "-1", -1},
      {"00_10", "10", 10},
      {"\u0660\u0664\u0662", "42", 42},  // a leading Arabic-Indic zero
      {"-\u0660_0", "0", 0},
      {"1\u0660\u0660", "100", 100},  // zeros after the first digit
      {"9007199254740993", "9007199254740993", 9007199254740992.0},  // tie
      {"9007199254740995", "9007199254740995", 9007199254740996.0},  // tie
      {std::string(kLargestDouble), std::string(kLargestDouble), largest},
      {std::string(kJustBelowHalfway), std::string(kJustBelowHalfway), largest},
      {"-" + std::string(kJustBelowHalfway),
       "-" + std::string(kJustBelowHalfway), -largest},
      {std::string(kHalfwayPastLargest), std::string(kHalfwayPastLargest),
       std::nullopt},
      {"-" + std::string(kHalfwayPastLargest),
       "-" + std::string(kHalfwayPastLargest), std::nullopt},
      {"-1" + std::string(309, '0'), "-1" + std::string(309, '0'),
       std::nullopt},  // the first number of 310 digits
      {"0000" + std::string(400, '9'), std::string(400, '9'), std::nullopt},
      // Millions of digits keep every one of them.
      {"  +7" + std::string(999'999, '3') + " ",
       "7" + std::string(999'999, '3'), std::nullopt},
      {"1" + std::string(9'999'999, '0'), "1" + std::string(9'999'999, '0'),
       std::nullopt},
      {std::string(9'999'999, '0') + "7", "7", 7},
  };
  for (const Accepted& c : cases) {
    const std::string_view shown = std::string_view(c.line).substr(0, 60);
    const std::optional<Weight> weight = read_weight(c.line);
    if (!weight) {
      ADD_FAILURE() << "refused " << shown;
      continue;
    }
    EXPECT_TRUE(testing::same_bytes(weight->text, c.text)) << "for " << shown;
    EXPECT_EQ(bits(weight->value), bits(c.value)) << "for " << shown;
  }
}

TEST(ReadWeight, RefusesEverythingElse) {
  const std::string refused[] = {
      "",
      " ",
      "\t\n",
      "1__5",
      "0_",
      "0__1",
      "-_0",
      "_15",
      "15_",
      "1 5",
      "- 5",
      "+",
      "-",
      "--5",
      "+-5",
      "5-",
      "7.0",
      "7,0",
      "1e3",
      "0x10",
      "seventy",
      "70kg",
      "\u00bd",
      "\u00b2",
      "\u0669_",
      "\u200b70",
      "70\u200b",
      std::string("\x1c") + "70",
      std::string("\xff") + "70",
      "7\xc0\xaf",
      "\xed\xa0\x80",
      std::string("7\0", 2),
      "\xd9",
      "\xef\xbc",
      "\u2167",
  };
  for (const std::string& line : refused) {
    EXPECT_FALSE(read_weight(line).has_value()) << "for " << line;
  }
}

// ASCII digits are read a run at a time and other characters one at a
// time: both ways must take exactly the ASCII characters that Unicode calls
// decimal digits, with their values.
TEST(ReadWeight, TakesTheAsciiCharactersThatUnicodeCallsDigits) {
  for (char32_t c = 0; c < 0x80; ++c) {
    const std::optional<Weight> weight =
        read_weight(std::string(1, static_cast<char>(c)));
    const int32_t digit = u_charDigitValue(static_cast<UChar32>(c));
    const std::optional<std::string> expected =
        digit < 0 ? std::nullopt : std::optional(std::to_string(digit));
    EXPECT_EQ(weight ? std::optional(weight->text) : std::nullopt, expected)
        << "for character " << static_cast<int>(c);
  }
}

// Runs of ASCII digits are checked a block of 64 bytes at a time: a byte
// that is no digit must end the run wherever it falls in a block, and a run
// of any length must keep all of its digits.
TEST(ReadWeight, EndsARunOfDigitsAtTheFirstOtherByteWhereverItIs) {
  for (std::size_t length = 1; length <= 200; ++length) {
    const std::string run(length, '7');
    const std::string shown = std::to_string(length) + " digits then ";
    const std::optional<Weight> spaced = read_weight(run + " ");
    EXPECT_EQ(spaced ? std::optional(spaced->text) : std::nullopt, run)
        << "for " << shown << "a space";
    const std::optional<Weight> joined = read_weight(run + "_" + run);
    EXPECT_EQ(joined ? std::optional(joined->text) : std::nullopt, run + run)
        << "for " << shown << "an underscore and as many again";
    for (const char other : {'/', ':', 'x', '\0', '\x7f', '\x80', '\xff'}) {
      EXPECT_FALSE(read_weight(run + other + run).has_value())
          << "for " << shown << "byte " << static_cast<int>(other)
          << " and as many again";
    }
  }
}

// A weight answer whose start is refused is not read to its end, so no line
// that read_weight accepts may start with a refused start.
TEST(MayBeginWeight, RefusesOnlyStartsThatNoWeightHas) {
  const std::string weights[] = {
      "70", " -1_000\t", "+\u0664\u0662 ", "\u00a0007", "9_9_9",
  };
  for (const std::string& weight : weights) {
    ASSERT_TRUE(read_weight(weight).has_value()) << "for " << weight;
    // Every start that ends between two characters.
    for (std::size_t size = 0; size <= weight.size(); ++size) {
      if (size < weight.size() && (weight[size] & 0xc0) == 0x80) continue;
      EXPECT_TRUE(may_begin_weight(weight.substr(0, size)))
          << "for " << ::testing::PrintToString(weight.substr(0, size));
    }
  }
  const std::string refused[] = {
      "x", "7 8", "1__", "_", "7.", "- ", "+-", "\xff", "70kg", "7\u200b",
  };
  for (const std::string& start : refused) {
    EXPECT_FALSE(may_begin_weight(start)) << "for " << start;
  }
}

}  // namespace
}  // namespace quillora
