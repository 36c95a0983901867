#include "console/charset.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace quillora {
namespace {

// The charset called `name`, which the test needs to exist.
Charset charset_named(const char* name) {
  std::optional<Charset> charset = Charset::named(name);
  if (!charset) {
    ADD_FAILURE() << "no converter for " << name;
    return {};
  }
  return std::move(*charset);
}

std::string repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(Charset, Utf8AnswersAreUsedUntouched) {
  Charset utf8;
  std::string scratch;
  const std::string answer = "Zo\xc3\xab\xff\xed\xa0\x80";
  const std::string_view text = utf8.to_utf8(answer, scratch).text;
  EXPECT_EQ(text, answer);
  EXPECT_EQ(text.data(), answer.data());  // no copy
}

TEST(Charset, OtherCharsetsAreDecodedWithEachInvalidByteReplaced) {
  const struct {
    const char* charset;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"ISO-8859-1", "Zo\xeb\xa0", "Zo\u00eb\u00a0"},
      {"ISO-8859-15", "\xa4", "\u20ac"},
      {"KOI8-R", "\xc1", "\u0430"},
      {"GB18030", "\xa3\xb7\xa3\xb0", "\uff17\uff10"},
      {"GB18030", "\xd5\xc5", "\u5f20"},
      {"GB18030",
       "\xff"
       "a",
       "\ufffd"
       "a"},
      {"GB18030", "\x81\x30\x81", "\ufffd\ufffd\ufffd"},  // cut short
      {"Shift_JIS", "\x82\xa0", "\u3042"},
      {"Shift_JIS", "\xa0\xfd", "\ufffd\ufffd"},
      // Charsets that only some libraries know; the C library's iconv
      // knows them all.
      {"PT154", "\xc5\xbf", "\u0415\u049d"},
      {"KOI8-T", "\xc1\xe1\x80", "\u0430\u0410\u049b"},
      {"KOI8-T", "\x88\xc1\x9a", "\ufffd\u0430\ufffd"},
      {"ARMSCII-8", "\xb2\xb3", "\u0531\u0561"},
      {"GEORGIAN-PS", "\xc0", "\u10d0"},
      {"ISO-8859-16", "\xa4\xaa", "\u20ac\u0218"},
      {"JOHAB", "\x88\x61", "\uac00"},
      {"SHIFT_JISX0213", "\x82\xa0", "\u3042"},
      {"EUC-JISX0213", "\xa4\xa2\x8f\xa4\xa2", "\u3042\u5541"},
      {"EUC-JISX0213",
       "\xff"
       "a\xa4\xa2",
       "\ufffd"
       "a\u3042"},
      {"EUC-JISX0213", "\x8f\xa4", "\ufffd\ufffd"},  // cut short
      {"VISCII", "\x02\xe1", "\u1eb2\u00e1"},
      // TCVN5712-1 holds a letter back until it sees whether an accent
      // follows to join it; the last one must still come out.
      {"TCVN5712-1", "a", "a"},
      {"TCVN5712-1", "c\xb3", "\u0107"},
  };
  for (const auto& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    EXPECT_EQ(charset.to_utf8(c.bytes, scratch).text, c.utf8)
        << "for " << ::testing::PrintToString(c.bytes) << " in " << c.charset;
  }
}

// Text is converted a chunk at a time: characters of several bytes cut by a
// chunk's end, invalid bytes and converters that hold a letter back must
// all come out whole.
TEST(Charset, ConvertsLongTextsWhole) {
  const struct {
    const char* charset;
    std::string character;  // one character in the charset
    std::string utf8;       // that character in UTF-8
  } cases[] = {
      {"ISO-8859-1", "\xe9", "\u00e9"},  {"GB18030", "\xd5\xc5", "\u5f20"},
      {"GB18030", "\xff", "\ufffd"},  // invalid
      {"PT154", "\xc5", "\u0415"},       {"EUC-JISX0213", "\xa4\xa2", "\u3042"},
      {"KOI8-T", "\x88", "\ufffd"},  // invalid
      {"TCVN5712-1", "c\xb3", "\u0107"},
  };
  constexpr std::size_t kLength = 1 << 16;
  for (const auto& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    EXPECT_EQ(charset.to_utf8(repeat(c.character, kLength), scratch).text,
              repeat(c.utf8, kLength))
        << "in " << c.charset;
  }
}

// Only the start of a name is read: converting all of a long one cost
// several times its size in memory and time outside UTF-8.
TEST(Charset, ConvertsALongTextOnlyAsFarAsTheCharactersAskedFor) {
  const struct {
    const char* charset;
    std::string character;  // one character in the charset
    std::string utf8;       // that character in UTF-8
  } cases[] = {
      {"ISO-8859-1", "\xe9", "\u00e9"},
      {"GB18030", "\x81\x30\x97\x37", "\u017f"},
      {"GB18030", "\xff", "\ufffd"},  // invalid
      {"ISO-2022-JP", "\x1b$B\x30\x21\x1b(B", "\u4e9c"},
      {"TCVN5712-1", "c\xb3", "\u0107"},
  };
  constexpr std::size_t kLength = 1 << 16;
  constexpr std::size_t kAskedFor = 51;
  for (const auto& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    const std::string whole = repeat(c.utf8, kLength);
    const Charset::Decoded start =
        charset.to_utf8(repeat(c.character, kLength), scratch, kAskedFor);
    EXPECT_FALSE(start.whole) << "in " << c.charset;
    EXPECT_TRUE(whole.starts_with(start.text)) << "in " << c.charset;
    EXPECT_GE(start.text.size(), kAskedFor * c.utf8.size())
        << "in " << c.charset;
    EXPECT_LT(start.text.size(), whole.size() / 16) << "in " << c.charset;
    // A conversion left off early leaves no state behind.
    EXPECT_EQ(charset.to_utf8("bb", scratch, kAskedFor).text, "bb")
        << "in " << c.charset;
  }
}

// Each answer starts in the charset's initial state: a shift sequence that
// one answer ends with, or a sequence it leaves unfinished, must not change
// how the next one reads.
TEST(Charset, EachAnswerStartsAfresh) {
  const struct {
    const char* charset;
    std::string answer;
  } cases[] = {
      {"ISO-2022-JP", "\x1b$B"},  // shifts to JIS X 0208: "b" is no longer b
      {"GB18030", "\x81\x30"},    // the start of a four-byte character
      {"TCVN5712-1", "a"},        // a letter held back for an accent
  };
  for (const auto& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    (void)charset.to_utf8(c.answer, scratch);
    EXPECT_EQ(charset.to_utf8("bb", scratch).text, "bb") << "in " << c.charset;
  }
}

TEST(Charset, NamesNothingForACharsetThatNoConverterKnows) {
  // INVARIANT is a charmap of glibc's that its iconv does not decode.
  for (const char* name : {"NO-SUCH-CHARSET", "INVARIANT", ""}) {
    EXPECT_FALSE(Charset::named(name).has_value()) << "for " << name;
  }
}

}  // namespace
}  // namespace quillora
