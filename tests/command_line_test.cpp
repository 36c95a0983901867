#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/command_line_answers.h"
#include "support/memory_streams.h"

namespace quillora {
namespace {

using namespace quillora::testing;

TEST(CommandLine, NoArgumentsOrOnlyTheEndOfOptionsRunTheDialogue) {
  const std::vector<std::vector<const char*>> dialogues = {{}, {"--"}};
  for (const auto& arguments : dialogues) {
    const Answered answered = answer(arguments);
    EXPECT_EQ(answered.status, std::nullopt)
        << "for " << ::testing::PrintToString(arguments);
    EXPECT_EQ(answered.output, "");
    EXPECT_EQ(answered.errors, "");
  }
  // A program started with no name at all, as execve allows.
  StringSink output;
  StringSink errors;
  const char* const nothing[] = {nullptr};
  EXPECT_EQ(answer_command_line(0, nothing, output, errors), std::nullopt);
}

// What a user relies on in the answers to --help and --version, as GNU
// tools are tested: status 0, the text on standard output only, one usage
// line or the version first, and whole lines.
TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  const std::string usage = "Usage: quillora [--help | --version]\n";
  const std::string version = "quillora " QUILLORA_VERSION "\n";
  const struct {
    std::vector<const char*> arguments;
    std::string first_line;
  } cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--version"}, version},
      {{"--help", "--version"}, usage},
      {{"--version", "--unknown"}, version},
  };
  for (const auto& c : cases) {
    const std::string row = ::testing::PrintToString(c.arguments);
    const Answered answered = answer(c.arguments);
    EXPECT_EQ(answered.status, 0) << "for " << row;
    EXPECT_TRUE(answered.output.starts_with(c.first_line)) << "for " << row;
    EXPECT_TRUE(answered.output.ends_with("\n")) << "for " << row;
    EXPECT_EQ(answered.errors, "") << "for " << row;
  }
  // The help names every option, and the version the licence.
  const std::string help = answer({"--help"}).output;
  for (const char* option : {"-h,", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << "for " << option;
  }
  EXPECT_NE(answer({"--version"}).output.find("MIT License"),
            std::string::npos);
}

TEST(CommandLine, OtherArgumentsAreRefusedInOneLine) {
  const struct {
    std::vector<const char*> arguments;
    std::string quoted;
  } cases[] = {
      {{"--unknown", "--help"}, "\"--unknown\""},
      {{"Lena"}, "\"Lena\""},
      {{"-"}, "\"-\""},
      {{""}, "\"\""},
      // Only the options' exact spellings: no abbreviations, no values, no
      // other case, no single dash for a long option, no other short one.
      {{"--vers"}, "\"--vers\""},
      {{"--help=yes"}, "\"--help=yes\""},
      {{"--HELP"}, "\"--HELP\""},
      {{"-help"}, "\"-help\""},
      {{"-V"}, "\"-V\""},
      {{"-hh"}, "\"-hh\""},
      // After "--" nothing is an option, and the program takes no operands.
      {{"--", "--help"}, "\"--help\""},
      {{"--", "--"}, "\"--\""},
      // The argument is quoted as an answer is: control bytes escaped, a long
      // one cut short with its length.
      {{"\x1b[2J\n"}, R"("\x1b[2J\x0a")"},
      {{"--\xc3\xa9t\xc3\xa9"}, R"("--\xc3\xa9t\xc3\xa9")"},
      {{"0123456789012345678901234567890123456789overflow"},
       "\"0123456789012345678901234567890123456789\"... (48 bytes)"},
  };
  for (const auto& c : cases) expect_refused(c.arguments, c.quoted);
}

}  // namespace
}  // namespace quillora
