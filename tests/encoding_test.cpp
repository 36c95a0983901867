// The program in locales whose character set is not UTF-8: characters are
// read in the console's encoding, and what was typed is echoed unchanged.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/repeat.h"
#include "support/run_program.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// The test locales are compiled with glibc's localedef and found through
// glibc's LOCPATH; the build says whether this system has both.
#if QUILLORA_TEST_LOCALES
constexpr bool kTestLocales = true;
#else
constexpr bool kTestLocales = false;
#endif

constexpr const char* kNoTestLocales =
    "needs glibc's localedef and LOCPATH to build and use the test locales";

// Runs the program with the locale variables in `environment`, which may
// name the locales that CTest builds for the tests before it runs them.
ProgramRun run_with_locale(std::vector<std::string> environment,
                           const std::string& input) {
  const char* locales = std::getenv("QUILLORA_TEST_LOCPATH");
  if (locales == nullptr) {
    ADD_FAILURE()
        << "QUILLORA_TEST_LOCPATH is not set: run these through ctest";
    return {};
  }
  environment.push_back(std::string("LOCPATH=") + locales);
  ProgramSetup setup;
  setup.environment = std::move(environment);
  return run_program(input, setup);
}

// 26 times "é" as UTF-8 is 52 Latin-1 characters: a long name there, a nice
// one in UTF-8.
const std::string kUtf8EAcutes = [] {
  std::string s;
  for (int i = 0; i < 26; ++i) s += "\xc3\xa9";
  return s;
}();

struct EncodedSession {
  const char* what;
  std::string input;
  std::string output;
  int status;
};

void expect_sessions(const std::string& locale,
                     const std::vector<EncodedSession>& sessions) {
  for (const EncodedSession& s : sessions) {
    const ProgramRun run = run_with_locale({"LC_ALL=" + locale}, s.input);
    EXPECT_EQ(run.output, s.output) << s.what << " in " << locale;
    EXPECT_EQ(run.status, s.status) << s.what << " in " << locale;
  }
}

TEST(Encoding, Latin1IsReadInItsOwnCharacters) {
  if (!kTestLocales) GTEST_SKIP() << kNoTestLocales;
  expect_sessions(
      "en_US.ISO-8859-1",
      {
          {"a three-byte name and no-break spaces around the weight",
           "Zo\xeb\n\xa0"
           "70\xa0\nj\ne\n",
           opening("Zo\xeb", "70") + kMenu +
               "Hey Zo\xeb , you weigh 173.6 Kg on Jupiter \n\n" + kContinue +
               kThanks,
           0},
          {"a name counted in single bytes", kUtf8EAcutes + "\n7\ne\ne\n",
           kBanner + kNamePrompt + kLongName + weight_prompt(kUtf8EAcutes) +
               weight_echo("7") + kMenu + earth("7") + kContinue + kThanks,
           0},
          {"a superscript two is no digit", "Lena\n\xb2\n",
           asked_weight("Lena"), 1},
      });
}

TEST(Encoding, Gb18030IsReadInItsOwnCharacters) {
  if (!kTestLocales) GTEST_SKIP() << kNoTestLocales;
  const std::string zhang_wei = "\xd5\xc5\xce\xb0";  // two characters
  expect_sessions(
      "zh_CN.GB18030",
      {
          {"a two-character name and full-width digits",
           zhang_wei + "\n\xa3\xb7\xa3\xb0\nma\ne\n",
           opening(zhang_wei, "70") + kMenu + " Hey " + zhang_wei +
               " , you weigh 25.900000000000002 marshian on Mars !! \n\n" +
               kContinue + kThanks,
           0},
          {"an invalid byte is one character and never a key",
           "\xff\n7\n\xa3\xed\n\xff\n",
           kBanner + kNamePrompt + " Please enter a valid name !! \n\n" +
               weight_prompt("\xff") + weight_echo("7") + kMenu + kBlackHole +
               kContinue + kAlien,
           0},
          // The long s, U+017F, takes four bytes here: it upper-cases to the
          // Saturn key only if all of them are kept.
          {"a key of one four-byte character",
           "Lena\n70\n\x81\x30\x97\x37\ne\n",
           opening("Lena", "70") + kMenu +
               "Hey Lena , you have 72.8 rings on Saturn !!! \n\n" + kContinue +
               kThanks,
           0},
      });
}

TEST(Encoding, CharsetsThatIcuLacksAreReadInTheirOwnCharacters) {
  if (!kTestLocales) GTEST_SKIP() << kNoTestLocales;
  // In PT154, C5 BF are two Cyrillic letters; read as UTF-8 they would be
  // one "\u017f", whose upper case is the Saturn key.
  const std::string two_letters = "\xc5\xbf";
  const std::string er_degree = "\xd0\xb0";  // in UTF-8, one letter
  expect_sessions(
      "kk_KZ.PT154",
      {
          {"two letters are no menu key", "Lena\n70\n" + two_letters + "\ne\n",
           opening("Lena", "70") + kMenu + kBlackHole + kContinue + kThanks, 0},
          {"a name of two characters", er_degree + "\n7\ne\ne\n",
           opening(er_degree, "7") + kMenu + earth("7") + kContinue + kThanks,
           0},
      });
}

TEST(Encoding, ACharsetThatNothingDecodesIsReadAsUtf8AfterAWarning) {
  if (!kTestLocales) GTEST_SKIP() << kNoTestLocales;
  const ProgramRun run = run_with_locale({"LC_ALL=en_US.X-UNDECODABLE"},
                                         "Lena\n70\n\xc5\xbf\ne\n");
  EXPECT_EQ(run.errors,
            "quillora: cannot decode the locale's charset X-UNDECODABLE; "
            "reading answers as UTF-8\n");
  EXPECT_EQ(run.output,
            opening("Lena", "70") + kMenu +
                "Hey Lena , you have 72.8 rings on Saturn !!! \n\n" +
                kContinue + kThanks);
  EXPECT_EQ(run.status, 0);
}

// The charset comes from the first of LC_ALL, LC_CTYPE and LANG that is set
// and not empty, as the C library takes it. The name of 26 "é" tells which
// won: 26 characters in UTF-8, 52 in Latin-1.
TEST(Encoding, LcAllThenLcCtypeThenLangChooseTheCharset) {
  if (!kTestLocales) GTEST_SKIP() << kNoTestLocales;
  const std::string latin1 = "en_US.ISO-8859-1";
  const std::string utf8 = "C.UTF-8";
  const std::string as_latin1 = kLongName;
  const std::string as_utf8 = nice(kUtf8EAcutes);
  const struct {
    std::vector<std::string> environment;
    std::string remark;
  } cases[] = {
      {{}, as_utf8},
      {{"LANG=" + latin1}, as_latin1},
      {{"LC_CTYPE=" + latin1}, as_latin1},
      {{"LC_ALL=" + latin1}, as_latin1},
      {{"LC_CTYPE=" + latin1, "LANG=" + utf8}, as_latin1},
      {{"LC_CTYPE=" + utf8, "LANG=" + latin1}, as_utf8},
      {{"LC_ALL=" + latin1, "LC_CTYPE=" + utf8, "LANG=" + utf8}, as_latin1},
      {{"LC_ALL=" + utf8, "LC_CTYPE=" + latin1, "LANG=" + latin1}, as_utf8},
      {{"LC_ALL=", "LC_CTYPE=" + latin1, "LANG=" + utf8}, as_latin1},
      {{"LC_ALL=", "LC_CTYPE=" + utf8, "LANG=" + latin1}, as_utf8},
      {{"LC_ALL=", "LC_CTYPE=", "LANG=" + latin1}, as_latin1},
      {{"LC_ALL=", "LC_CTYPE=", "LANG=" + utf8}, as_utf8},
      {{"LC_ALL=", "LC_CTYPE=", "LANG="}, as_utf8},
  };
  for (const auto& c : cases) {
    const ProgramRun run =
        run_with_locale(c.environment, kUtf8EAcutes + "\n7\ne\ne\n");
    const std::string shown = ::testing::PrintToString(c.environment);
    EXPECT_EQ(run.output, kBanner + kNamePrompt + c.remark +
                              weight_prompt(kUtf8EAcutes) + weight_echo("7") +
                              kMenu + earth("7") + kContinue + kThanks)
        << "with " << shown;
    EXPECT_EQ(run.errors, "") << "with " << shown;
    EXPECT_EQ(run.status, 0) << "with " << shown;
  }
}

// `utf8` in `charset`, converted by iconv; nothing when the charset has no
// bytes for one of its characters.
std::optional<std::string> encode(const std::string& utf8,
                                  const char* charset) {
  const iconv_t descriptor = iconv_open(charset, "UTF-8");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no converter to " << charset;
    return std::nullopt;
  }
  std::string encoded(4 * utf8.size(), '\0');
  char* source = const_cast<char*>(utf8.data());
  std::size_t source_left = utf8.size();
  char* target = encoded.data();
  std::size_t target_left = encoded.size();
  const std::size_t result =
      iconv(descriptor, &source, &source_left, &target, &target_left);
  iconv_close(descriptor);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  encoded.resize(encoded.size() - target_left);
  return encoded;
}

// The question a row of the boundaries' table answers.
enum class Ask : std::uint8_t { kName, kMenu, kWeight };

// A whole session in which `typed` answers `ask`: its input, and what the
// program says. `said` is the remark, message or report; "nice" stands for
// the nice-name remark on the name typed.
struct Session {
  std::string input;
  std::string output;
  std::string errors;
};

Session session_answering(Ask ask, const std::string& typed,
                          const std::string& said) {
  switch (ask) {
    case Ask::kName:
      return {typed + "\n7\ne\ne\n",
              kBanner + kNamePrompt + (said == "nice" ? nice(typed) : said) +
                  weight_prompt(typed) + weight_echo("7") + kMenu + earth("7") +
                  kContinue + kThanks,
              ""};
    case Ask::kMenu:
      return {"Lena\n70\n" + typed + "\ne\n",
              opening("Lena", "70") + kMenu + said + kContinue + kThanks, ""};
    case Ask::kWeight:
      break;
  }
  return {"Lena\n" + typed + "\n", asked_weight("Lena"), said};
}

// `answer` with each '@' in it replaced by `letter`.
std::string with_letter(const std::string& answer, const std::string& letter) {
  std::string replaced;
  for (const char c : answer) {
    replaced += c == '@' ? letter : std::string(1, c);
  }
  return replaced;
}

// The boundaries a user meets, the same in every charset: the length of a
// name in characters (whatever their bytes), the keys in lower case, and
// where the report of a refused weight stops quoting it. Each row is given
// in UTF-8 and typed in the locale's charset, with '@' standing for a letter
// that the charset has; a row with characters that the charset lacks is left
// out there. Invalid bytes are given as they are typed, in the charsets that
// have them.
TEST(Encoding, EachCharsetMeetsTheSameBoundaries) {
  if (!kTestLocales) GTEST_SKIP() << kNoTestLocales;
  const std::string invalid = "\xff";  // in UTF-8 and GB18030
  const std::string valid_name = " Please enter a valid name !! \n\n";
  const std::string moon =
      "Hey Lena , you weigh 11.200000000000001 luna on moon !!! \n\n";
  const std::string saturn =
      "Hey Lena , you have 72.8 rings on Saturn !!! \n\n";
  const std::string refused =
      "quillora: the weight must be a whole number of "
      "kilograms, not \"";

  const struct {
    Ask ask;
    std::string answer;  // in UTF-8, or as typed when `raw`
    std::string said;
    bool raw = false;
  } rows[] = {
      {Ask::kName, "@", valid_name},
      {Ask::kName, "@@", "nice"},
      {Ask::kName, repeat("@", 50), "nice"},
      {Ask::kName, repeat("@", 51), kLongName},
      {Ask::kName, repeat("e", 50) + "\u0301", kLongName},  // a combining mark
      {Ask::kName, repeat(invalid, 50), "nice", true},
      {Ask::kName, repeat(invalid, 51), kLongName, true},
      {Ask::kMenu, "m", moon},
      {Ask::kMenu, "me",
       "Hey Lena , you weigh 25.900000000000002 Kg on Mercury \n\n"},
      {Ask::kMenu, "v",
       "Hey Lena , you weigh 62.089999999999996 Kg on Venus \n\n"},
      {Ask::kMenu, "e", earth("70")},
      {Ask::kMenu, "ma",
       " Hey Lena , you weigh 25.900000000000002 marshian on Mars !! \n\n"},
      {Ask::kMenu, "j", "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n"},
      {Ask::kMenu, "s", saturn},
      {Ask::kMenu, "\u017f", saturn},  // the long s
      {Ask::kMenu, "u",
       " Hey Lena , you weigh 62.300000000000004 Kg on Uranus !!! \n\n"},
      {Ask::kMenu, "n", " Hey Lena , you weigh 78.05 Kg on Neptune !! \n\n"},
      {Ask::kMenu, "q", kQuit},
      {Ask::kMenu, "@", kBlackHole},
      {Ask::kWeight, repeat("x", 40), refused + repeat("x", 40) + "\"\n"},
      {Ask::kWeight, repeat("x", 41),
       refused + repeat("x", 40) + "\"... (41 bytes)\n"},
  };
  const struct {
    const char* locale;
    const char* charset;
    std::string letter;  // in UTF-8
    bool has_invalid_bytes;
  } locales[] = {
      {"C.UTF-8", "UTF-8", "\u0416", true},  // Zhe: two bytes
      {"en_US.ISO-8859-1", "ISO-8859-1", "\u00e9", false},
      {"zh_CN.GB18030", "GB18030", "\u0416", true},  // two bytes
      {"kk_KZ.PT154", "PT154", "\u0416", false},     // one byte
  };
  for (const auto& l : locales) {
    for (const auto& r : rows) {
      if (r.raw && !l.has_invalid_bytes) continue;
      const std::optional<std::string> typed =
          r.raw ? r.answer : encode(with_letter(r.answer, l.letter), l.charset);
      if (!typed) continue;  // the charset lacks one of its characters
      const std::string row =
          ::testing::PrintToString(typed->substr(0, 12)) + " in " + l.locale;
      const Session session = session_answering(r.ask, *typed, r.said);
      const ProgramRun run =
          run_with_locale({"LC_ALL=" + std::string(l.locale)}, session.input);
      EXPECT_EQ(run.output, session.output) << "for " << row;
      EXPECT_EQ(run.errors, session.errors) << "for " << row;
      EXPECT_EQ(run.status, session.errors.empty() ? 0 : 1) << "for " << row;
    }
  }
}

}  // namespace
}  // namespace quillora
