// The program in locales whose character set is not UTF-8: characters are
// read in the console's encoding, and what was typed is echoed unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_program.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// Runs the program in `locale`, one of those that CTest builds for the tests
// before it runs them.
ProgramRun run_in_locale(const std::string& locale, const std::string& input) {
  const char* locales = std::getenv("QUILLORA_TEST_LOCPATH");
  if (locales == nullptr) {
    ADD_FAILURE()
        << "QUILLORA_TEST_LOCPATH is not set: run these through ctest";
    return {};
  }
  ProgramSetup setup;
  setup.environment = {std::string("LOCPATH=") + locales, "LC_ALL=" + locale};
  return run_program(input, setup);
}

struct EncodedSession {
  const char* what;
  std::string input;
  std::string output;
  int status;
};

void expect_sessions(const std::string& locale,
                     const std::vector<EncodedSession>& sessions) {
  for (const EncodedSession& s : sessions) {
    const ProgramRun run = run_in_locale(locale, s.input);
    EXPECT_EQ(run.output, s.output) << s.what << " in " << locale;
    EXPECT_EQ(run.status, s.status) << s.what << " in " << locale;
  }
}

std::string nice(const std::string& name) {
  return name + " , that's a nice name !! \n\n";
}

TEST(Encoding, Latin1IsReadInItsOwnCharacters) {
  const std::string refused_weight =
      kBanner + kNamePrompt + nice("Lena") + weight_prompt("Lena");
  // 26 times "é" as UTF-8 is 52 Latin-1 characters: a long name here.
  const std::string utf8_e_acutes = [] {
    std::string s;
    for (int i = 0; i < 26; ++i) s += "\xc3\xa9";
    return s;
  }();
  expect_sessions(
      "en_US.ISO-8859-1",
      {
          {"a three-byte name and no-break spaces around the weight",
           "Zo\xeb\n\xa0"
           "70\xa0\nj\ne\n",
           kBanner + kNamePrompt + nice("Zo\xeb") + weight_prompt("Zo\xeb") +
               "So you weigh 70Kg , that's nice \n\n" + kMenu +
               "Hey Zo\xeb , you weigh 173.6 Kg on Jupiter \n\n" + kContinue +
               kThanks,
           0},
          {"a name counted in single bytes", utf8_e_acutes + "\n7\ne\ne\n",
           kBanner + kNamePrompt + "Your name is pretty long !! \n\n" +
               weight_prompt(utf8_e_acutes) +
               "So you weigh 7Kg , that's nice \n\n" + kMenu + earth("7") +
               kContinue + kThanks,
           0},
          {"a superscript two is no digit", "Lena\n\xb2\n", refused_weight, 1},
      });
}

TEST(Encoding, Gb18030IsReadInItsOwnCharacters) {
  const std::string zhang_wei = "\xd5\xc5\xce\xb0";  // two characters
  expect_sessions(
      "zh_CN.GB18030",
      {
          {"a two-character name and full-width digits",
           zhang_wei + "\n\xa3\xb7\xa3\xb0\nma\ne\n",
           kBanner + kNamePrompt + nice(zhang_wei) + weight_prompt(zhang_wei) +
               "So you weigh 70Kg , that's nice \n\n" + kMenu + " Hey " +
               zhang_wei +
               " , you weigh 25.900000000000002 marshian on Mars !! \n\n" +
               kContinue + kThanks,
           0},
          {"an invalid byte is one character and never a key",
           "\xff\n7\n\xa3\xed\n\xff\n",
           kBanner + kNamePrompt + " Please enter a valid name !! \n\n" +
               weight_prompt("\xff") + "So you weigh 7Kg , that's nice \n\n" +
               kMenu + kBlackHole + kContinue + kAlien,
           0},
      });
}

TEST(Encoding, CharsetsThatIcuLacksAreReadInTheirOwnCharacters) {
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
  const ProgramRun run =
      run_in_locale("en_US.X-UNDECODABLE", "Lena\n70\n\xc5\xbf\ne\n");
  EXPECT_EQ(run.errors,
            "quillora: cannot decode the locale's charset X-UNDECODABLE; "
            "reading answers as UTF-8\n");
  EXPECT_EQ(run.output,
            opening("Lena", "70") + kMenu +
                "Hey Lena , you have 72.8 rings on Saturn !!! \n\n" +
                kContinue + kThanks);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace quillora
