// The charset on every platform, with the code pages that both Windows and
// the C library's iconv decode, under the names both know.
#include "console/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "support/charset_cases.h"

namespace quillora {
namespace {

using namespace quillora::testing;

TEST(Charset, Utf8AnswersAreUsedUntouched) {
  Charset utf8;
  std::string scratch;
  const std::string answer = "Zo\xc3\xab\xff\xed\xa0\x80";
  const Charset::Decoded text = utf8.to_utf8(answer, scratch);
  EXPECT_EQ(text.text, answer);
  EXPECT_EQ(text.text.data(), answer.data());  // no copy
  EXPECT_TRUE(text.whole);
}

TEST(Charset, CodePagesAreDecodedWithEachInvalidByteReplaced) {
  const Decoding cases[] = {
      {"CP1252", "Zo\xeb\xa0\x80", "Zo\u00eb\u00a0\u20ac"},
      {"CP437", "\x82\xe1", "\u00e9\u00df"},
      {"CP850", "\x90", "\u00c9"},
      {"CP1251", "\xc1", "\u0411"},
      {"CP932", "\x82\xa0\x88\x9f", "\u3042\u4e9c"},
      // A first byte of two, whose second is not one: the first alone is
      // invalid, and the second is read again.
      {"CP932", "\x82 a", "\ufffd a"},
      {"CP932", "a\x82", "a\ufffd"},  // cut short
      // After an invalid byte, the characters that follow are tried whole:
      // each of two bytes too.
      {"CP932", "\xa0\x82\xa0\x82\xa0", "\ufffd\u3042\u3042"},
  };
  expect_decoded(cases);
}

TEST(Charset, ConvertsLongCodePageTextsWhole) {
  const Decoding cases[] = {
      {"CP1252", "\xe9", "\u00e9"},
      {"CP932", "\x82\xa0", "\u3042"},
      {"CP932", "a\x82\xa0", "a\u3042"},  // cut by the chunks' ends
      {"CP932", "\x82 ", "\ufffd "},      // invalid
  };
  expect_long_texts_whole(cases);
}

TEST(Charset, DecodesALongCodePageTextOnlyAsFarAsAskedFor) {
  const Decoding cases[] = {
      {"CP1252", "\xe9", "\u00e9"},
      {"CP932", "\x82\xa0", "\u3042"},
      {"CP932", "\x82 ", "\ufffd "},  // invalid
  };
  expect_only_the_start_decoded(cases);
}

}  // namespace
}  // namespace quillora
