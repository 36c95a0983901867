#include "console/charset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quillora {
namespace {

TEST(Charset, Utf8AnswersAreUsedUntouched) {
  Charset utf8;
  std::string scratch;
  const std::string answer = "Zo\xc3\xab\xff\xed\xa0\x80";
  const std::string_view text = utf8.to_utf8(answer, scratch);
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
  };
  for (const auto& c : cases) {
    Charset charset(c.charset);
    std::string scratch;
    EXPECT_EQ(charset.to_utf8(c.bytes, scratch), c.utf8)
        << "for " << ::testing::PrintToString(c.bytes) << " in " << c.charset;
  }
}

TEST(Charset, KnowsUtf8LocalesByTheirNames) {
  const struct {
    const char* name;
    bool utf8;
  } cases[] = {
      {"", true},
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"C.utf8", true},
      {"en_US.UTF-8", true},
      {"de_DE.UTF-8@euro", true},
      {"en_US", false},
      {"english", false},
      {"en_US.ISO-8859-1", false},
      {"zh_CN.GB18030", false},
      {"en_US.UTF-16", false},
      {"sr_RS@latin", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(locale_name_means_utf8(c.name), c.utf8) << "for " << c.name;
  }
}

TEST(Charset, RefusesAnUnknownCharsetByName) {
  EXPECT_THROW(Charset("NO-SUCH-CHARSET"), std::runtime_error);
}

}  // namespace
}  // namespace quillora
