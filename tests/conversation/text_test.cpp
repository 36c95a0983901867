#include "conversation/text.h"

#include <gtest/gtest.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uloc.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Upper-cases `text` into a buffer of `room` bytes, as the menu does.
std::optional<std::string> upper_case_in(const std::string& text,
                                         std::size_t room) {
  std::string buffer(room, '?');
  const std::optional<std::string_view> upper = upper_case(text, buffer);
  if (!upper) return std::nullopt;
  return std::string(*upper);
}

TEST(UpperCase, UsesTheFullRootLocaleMapping) {
  const struct {
    std::string text;
    std::string upper;
  } cases[] = {
      {"", ""},
      {"m", "M"},
      {"mE", "ME"},
      {"ma", "MA"},
      {"\u017f", "S"},
      {"stra\u00dfe", "STRASSE"},
      {"i", "I"},
      {"\u00e9", "\u00c9"},
      {"\u0390", "\u0399\u0308\u0301"},
      {"s\xff", "S\xff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upper_case_in(c.text, 64), c.upper)
        << "for " << ::testing::PrintToString(c.text);
  }
}

// Answers of ASCII alone are upper-cased without ICU: every answer of one or
// two bytes, valid UTF-8 or not, must come out as ICU's full root-locale
// mapping makes it, or as nothing where that does not fit the room.
TEST(UpperCase, GivesEveryOneAndTwoByteAnswerIcusFullMapping) {
  std::vector<std::string> answers;
  for (int first = 0; first < 0x100; ++first) {
    answers.emplace_back(1, static_cast<char>(first));
    for (int second = 0; second < 0x100; ++second) {
      answers.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
  }
  int mismatches = 0;
  for (const std::string& answer : answers) {
    std::string icu_upper;
    icu::StringByteSink<std::string> sink(&icu_upper);
    UErrorCode error = U_ZERO_ERROR;
    icu::CaseMap::utf8ToUpper("", 0, icu::StringPiece(answer), sink, nullptr,
                              error);
    ASSERT_TRUE(U_SUCCESS(error)) << ::testing::PrintToString(answer);
    for (const std::size_t room : {std::size_t{2}, std::size_t{64}}) {
      const std::optional<std::string> expected =
          icu_upper.size() <= room ? std::optional(icu_upper) : std::nullopt;
      const std::optional<std::string> upper = upper_case_in(answer, room);
      if (upper != expected && ++mismatches <= 10) {
        ADD_FAILURE() << "for " << ::testing::PrintToString(answer) << " in "
                      << room << " bytes: " << ::testing::PrintToString(upper)
                      << ", ICU " << ::testing::PrintToString(expected);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The menu keeps an upper case only as long as its longest key: a longer one
// matches nothing, and must not be written past the room.
TEST(UpperCase, GivesNothingWhenTheUpperCaseDoesNotFit) {
  const struct {
    std::string text;
    std::size_t room;
    std::optional<std::string> upper;
  } cases[] = {
      {"", 0, ""},
      {"mE", 2, "ME"},
      {"mar", 2, std::nullopt},
      {"\u017f", 1, "S"},   // two bytes that upper-case to one
      {"\u00df", 2, "SS"},  // one character that upper-cases to two
      {"\u00df", 1, std::nullopt},
      {"\u0390", 5, std::nullopt},  // three characters, six bytes
      {"\u0390", 6, "\u0399\u0308\u0301"},
      {"\u00e9", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upper_case_in(c.text, c.room), c.upper)
        << "for " << ::testing::PrintToString(c.text) << " in " << c.room
        << " bytes";
  }
}

TEST(UpperCase, IgnoresTheUsersLocale) {
  UErrorCode error = U_ZERO_ERROR;
  const std::string saved = uloc_getDefault();
  uloc_setDefault("tr_TR", &error);
  ASSERT_TRUE(U_SUCCESS(error));
  // Not the dotted capital I.
  EXPECT_EQ(upper_case_in("i\u00e9", 8), "I\u00c9");
  uloc_setDefault(saved.c_str(), &error);
}

}  // namespace
}  // namespace quillora
