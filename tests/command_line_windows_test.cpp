#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_line_answers.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// /? asks for help, as it does of Windows' own commands: the same answer as
// --help, and, as for --help, the first argument decides.
TEST(CommandLineWindows, SlashQuestionMarkIsHelp) {
  const Answered help = answer({"--help"});
  ASSERT_EQ(help.status, 0);
  const std::vector<std::vector<const char*>> cases = {
      {"/?"}, {"/?", "--version"}, {"/?", "Lena"}};
  for (const auto& arguments : cases) {
    const std::string row = ::testing::PrintToString(arguments);
    const Answered answered = answer(arguments);
    EXPECT_EQ(answered.status, 0) << "for " << row;
    EXPECT_EQ(answered.output, help.output) << "for " << row;
    EXPECT_EQ(answered.errors, "") << "for " << row;
  }
  EXPECT_NE(help.output.find("/?"), std::string::npos) << help.output;
}

// Only /? itself: other spellings are refused, and after "--" it is an
// argument, which the program does not take.
TEST(CommandLineWindows, OtherSlashArgumentsAreRefused) {
  const struct {
    std::vector<const char*> arguments;
    std::string quoted;
  } cases[] = {
      // Spellings that other programs take, which this one does not.
      {{"/h"}, "\"/h\""},
      {{"/help"}, "\"/help\""},
      {{"-?"}, "\"-?\""},
      {{"/??"}, "\"/??\""},
      // After "--" nothing is an option.
      {{"--", "/?"}, "\"/?\""},
  };
  for (const auto& c : cases) expect_refused(c.arguments, c.quoted);
}

// The help ends where the .zip keeps the manual.
TEST(CommandLineWindows, HelpNamesTheManualInTheZip) {
  const std::string help = answer({"--help"}).output;
  EXPECT_NE(help.find("quillora.txt"), std::string::npos) << help;
  EXPECT_EQ(help.find("man "), std::string::npos) << help;
}

}  // namespace
}  // namespace quillora
