// The charset on POSIX systems: the charsets that only the C library's iconv
// knows, and those whose converters keep a state.
#include "console/charset_posix.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <new>
#include <string>

#include "console/charset.h"
#include "support/charset_cases.h"
#include "support/memory_streams.h"

namespace quillora {
namespace {

using namespace quillora::testing;

TEST(IconvCharset, DecodesEachWithEachInvalidByteReplaced) {
  const Decoding cases[] = {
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
  expect_decoded(cases);
}

TEST(IconvCharset, ConvertsLongTextsWhole) {
  const Decoding cases[] = {
      {"ISO-8859-1", "\xe9", "\u00e9"},  {"GB18030", "\xd5\xc5", "\u5f20"},
      {"GB18030", "\xff", "\ufffd"},  // invalid
      {"PT154", "\xc5", "\u0415"},       {"EUC-JISX0213", "\xa4\xa2", "\u3042"},
      {"KOI8-T", "\x88", "\ufffd"},  // invalid
      {"TCVN5712-1", "c\xb3", "\u0107"},
  };
  expect_long_texts_whole(cases);
}

TEST(IconvCharset, DecodesALongTextOnlyAsFarAsAskedFor) {
  const Decoding cases[] = {
      {"ISO-8859-1", "\xe9", "\u00e9"},
      {"GB18030", "\x81\x30\x97\x37", "\u017f"},
      {"GB18030", "\xff", "\ufffd"},  // invalid
      {"ISO-2022-JP", "\x1b$B\x30\x21\x1b(B", "\u4e9c"},
      {"TCVN5712-1", "c\xb3", "\u0107"},
  };
  expect_only_the_start_decoded(cases);
}

// Each answer starts in the charset's initial state: a shift sequence that
// one answer ends with, or a sequence it leaves unfinished, must not change
// how the next one reads.
TEST(IconvCharset, EachAnswerStartsAfresh) {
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

TEST(IconvCharset, NamesNothingForACharmapThatIconvDoesNotDecode) {
  // INVARIANT is a charmap of glibc's that its iconv does not decode.
  for (const char* name : {"INVARIANT", "NO-SUCH-CHARSET", "CP99999", ""}) {
    EXPECT_FALSE(IconvCharset::named(name).has_value()) << "for " << name;
  }
}

// A UTF-8 locale's answers, and the C locale's, are used as they are: no
// converter runs, which for a long answer cost twice the time and half as
// much memory again, and invalid bytes stay as typed.
TEST(ConsoleCharset, IsUtf8AsItIsInTheLocalesOfUtf8AndAscii) {
  const std::string answer = "Zo\xc3\xab\xff";
  for (const char* locale : {"C.UTF-8", "C"}) {
    ASSERT_EQ(setenv("LC_ALL", locale, 1), 0);
    StringSink warnings;
    Charset charset = Charset::for_console(warnings);
    std::string scratch;
    const Charset::Decoded decoded = charset.to_utf8(answer, scratch);
    EXPECT_EQ(decoded.text.data(), answer.data()) << "in " << locale;
    EXPECT_EQ(warnings.text(), "") << "in " << locale;
  }
  (void)std::setlocale(LC_CTYPE, "C");
  (void)unsetenv("LC_ALL");
}

// A converter that could not be opened for want of memory used to pass for
// one that does not exist: the answers were then read as UTF-8, in the wrong
// charset, after a false warning.
TEST(IconvCharset, AConverterThatMemoryLacksForIsOutOfMemory) {
  // NOLINTBEGIN(performance-no-int-to-ptr): iconv_open's failure value
  const IconvOpenCall no_memory = [](const char*, const char*) {
    errno = ENOMEM;
    return reinterpret_cast<iconv_t>(-1);
  };
  const IconvOpenCall no_converter = [](const char*, const char*) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  };
  // NOLINTEND(performance-no-int-to-ptr)
  EXPECT_THROW((void)IconvCharset::named("ISO-8859-1", no_memory),
               std::bad_alloc);
  EXPECT_FALSE(IconvCharset::named("ISO-8859-1", no_converter).has_value());
}

}  // namespace
}  // namespace quillora
