// Input no person would type but a script or an attacker can: each gets its
// message or a one-line error, never a crash, a hang or lost output. The test
// build runs these under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/same_bytes.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// Each row is one whole run: the script goes in on standard input, and the full output, the exit
// status and the error stream are checked afterwards.
TEST(HostileInput, EachGetsItsMessageOrAOneLineError) {
  // 256 << 20 is 268,435,456 bytes, which still fits an int. The name comes back in the expected
  // output, so none of it may be cut.
  const std::string huge_name(256 << 20, 'x');
  // 9 followed by 9,999,999 zeros is far beyond the range of a double, so the Earth row passes
  // only if the digits themselves are carried through.
  const std::string huge_weight = "9" + std::string(9'999'999, '0');
  const std::string asked = asked_weight("Lena");
  const std::string every_space =
      " \t\v\f\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000\u0085";
  // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
  // would end at "Le".
  const std::string nul_name("Le\0na", 5);
  const std::string odd_name = "\xc0\xaf";  // an overlong '/': two characters

  // Rows with status 1 still list output: the prompts written before the refusal must not be lost.
  const struct {
    const char* what;
    std::string input;
    std::string output;
    int status;
  } cases[] = {
      {"a 256 MiB name", huge_name + "\n70\ne\ne\n",
       kBanner + kNamePrompt + kLongName + weight_prompt(huge_name) +
           weight_echo("70") + kMenu + earth("70") + kContinue + kThanks,
       0},
      {"a ten-million-digit weight for Earth",
       "Lena\n" + huge_weight + "\ne\ne\n",
       opening("Lena", huge_weight) + kMenu + earth(huge_weight) + kContinue +
           kThanks,
       0},
      {"NUL bytes in the name, menu and continue answers",
       nul_name + std::string("\n70\nm\0\n\0\n", 9),
       opening(nul_name, "70") + kMenu + kBlackHole + kContinue + kAlien, 0},
      {"a NUL byte in the weight", std::string("Lena\n7\0\n", 8), asked, 1},
      {"invalid UTF-8 in the name, menu and continue answers",
       odd_name + "\n70\n\xf5\n\xed\xa0\x80\n",
       opening(odd_name, "70") + kMenu + kBlackHole + kContinue + kAlien, 0},
      {"an encoded surrogate in the weight", "Lena\n7\xed\xa0\x80\n", asked, 1},
      {"a byte above F4 in the weight",
       "Lena\n\xf8"
       "7\n",
       asked, 1},
      {"a character cut off by the end of input", "Lena\n70\nq\n\xe2\x82",
       opening("Lena", "70") + kMenu + kQuit + kContinue + kAlien, 0},
      {"white space of every kind in every answer",
       every_space + "\n" + every_space + "\n",
       kBanner + kNamePrompt + nice(every_space) + weight_prompt(every_space),
       1},
      {"white space of every kind at the menu",
       "Lena\n70\n" + every_space + "\n" + every_space + "\n",
       opening("Lena", "70") + kMenu + kBlackHole + kContinue + kAlien, 0},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program(c.input);
    // EXPECT_EQ on the strings would print both in full on a mismatch, hundreds of megabytes for
    // the first row.
    EXPECT_TRUE(same_bytes(run.output, c.output)) << "for " << c.what;
    EXPECT_EQ(run.status, c.status) << "for " << c.what;
    // Sanitizer reports go to standard error by default, so this also fails a run whose output and
    // status look right.
    if (c.status == 0) {
      EXPECT_EQ(run.errors, "") << "for " << c.what;
    } else {
      EXPECT_TRUE(run.errors.starts_with("quillora: ")) << "for " << c.what;
      // The first newline must be the last byte, so there is exactly one line. Empty errors would
      // pass here, since npos equals 0 - 1, but the prefix check above fails them.
      EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1)
          << "for " << c.what;
      EXPECT_LT(run.errors.size(), 200U) << "for " << c.what;
    }
  }
}

}  // namespace
}  // namespace quillora
