#include "conversation/text.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillora {
namespace {

TEST(CountCharacters, CountsCodePointsAndEachInvalidByte) {
  const struct {
    std::string text;
    std::size_t count;
  } cases[] = {
      {"", 0},
      {"L", 1},
      {"Lena", 4},
      {"Zo\u00eb", 3},   // precomposed e with diaeresis
      {"Zoe\u0308", 4},  // e and a combining diaeresis
      {"   ", 3},
      {"\U0001F680", 1},  // an emoji, four bytes
      {"\xff\xfe", 2},
      {"\xc0\xaf", 2},      // overlong '/'
      {"\xed\xa0\x80", 3},  // an encoded surrogate
      {"a\xe2\x82", 3},     // a character cut short
      {std::string("\0\0", 2), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(count_characters(c.text), c.count)
        << "for " << ::testing::PrintToString(c.text);
  }
}

TEST(CountCharacters, StopsAtTheLimit) {
  const struct {
    std::string text;
    std::size_t limit;
    std::size_t count;
  } cases[] = {
      {"Lena", 2, 2},           {"Lena", 4, 4},         {"Lena", 5, 4},
      {"Zo\u00eb\u00eb", 3, 3}, {"\xff\xfe\xfd", 2, 2}, {"", 1, 0},
      {"Lena", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(count_characters(c.text, c.limit), c.count)
        << "for " << ::testing::PrintToString(c.text) << " up to " << c.limit;
  }
}

TEST(UpperCase, UsesTheFullRootLocaleMapping) {
  const struct {
    std::string text;
    std::string upper;
  } cases[] = {
      {"m", "M"},
      {"mE", "ME"},
      {"ma", "MA"},
      {"\u017f", "S"},
      {"stra\u00dfe", "STRASSE"},
      {"i", "I"},
      {"\u00e9", "\u00c9"},
      {"s\xff", "S\xff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upper_case(c.text), c.upper) << "for " << c.text;
  }
}

TEST(UpperCase, IntoABufferGivesTheSameTextOrNothingWhenItDoesNotFit) {
  const struct {
    std::string text;
    std::size_t room;
    std::optional<std::string> upper;
  } cases[] = {
      {"", 0, ""},
      {"m", 2, "M"},
      {"mE", 2, "ME"},
      {"mar", 2, std::nullopt},
      {"\u017f", 2, "S"},
      {"\u00df", 2, "SS"},
      {"\u00df", 1, std::nullopt},          // SS, longer than the text
      {"\u0390", 5, std::nullopt},          // three characters, six bytes
      {"\u0390", 6, "\u0399\u0308\u0301"},  // ...which exactly fit
      {"\u00e9", 2, "\u00c9"},
      {"s\xff", 2, "S\xff"},
  };
  for (const auto& c : cases) {
    std::string buffer(c.room, '?');
    const std::optional<std::string_view> upper = upper_case(c.text, buffer);
    EXPECT_EQ(upper, c.upper) << "for " << ::testing::PrintToString(c.text)
                              << " in " << c.room << " bytes";
  }
}

TEST(UpperCase, IgnoresTheUsersLocale) {
  UErrorCode error = U_ZERO_ERROR;
  const std::string saved = uloc_getDefault();
  uloc_setDefault("tr_TR", &error);
  ASSERT_TRUE(U_SUCCESS(error));
  EXPECT_EQ(upper_case("i\u00e9"), "I\u00c9");  // not the dotted capital I
  uloc_setDefault(saved.c_str(), &error);
}

}  // namespace
}  // namespace quillora
