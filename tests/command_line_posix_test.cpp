#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_line_answers.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// Windows' own way of asking for help is an argument like any other here,
// refused as every unknown one is.
TEST(CommandLinePosix, SlashQuestionMarkIsRefused) {
  const std::vector<std::vector<const char*>> cases = {{"/?"},
                                                       {"/?", "--help"}};
  for (const auto& arguments : cases) {
    const Answered answered = answer(arguments);
    EXPECT_EQ(answered.status, 2)
        << "for " << ::testing::PrintToString(arguments);
    EXPECT_EQ(answered.output, "");
    EXPECT_EQ(answered.errors,
              "quillora: unknown argument \"/?\"; try quillora --help\n");
  }
}

// The help ends where the manual is, and says what reading it needs on a
// minimal system.
TEST(CommandLinePosix, HelpNamesTheManualPageAndWhatManNeeds) {
  const std::string help = answer({"--help"}).output;
  EXPECT_NE(help.find("man quillora"), std::string::npos) << help;
  EXPECT_NE(help.find("man-db"), std::string::npos) << help;
}

}  // namespace
}  // namespace quillora
