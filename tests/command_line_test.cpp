#include "command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "support/memory_streams.h"
#include "support/option_texts.h"

namespace quillora {
namespace {

using namespace quillora::testing;

struct Answered {
  std::optional<int> status;
  std::string output;
  std::string errors;
};

// Answers `arguments`, which follow the program's name, into memory; output
// fails with `output_error` when it is set.
Answered answer(const std::vector<const char*>& arguments,
                int output_error = 0) {
  std::vector<const char*> argv = {"quillora"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  StringSink output(output_error);
  StringSink errors;
  const std::optional<int> status = answer_command_line(
      static_cast<int>(argv.size() - 1), argv.data(), output, errors);
  return {status, output.text(), errors.text()};
}

std::string refused(const std::string& quoted) {
  return "quillora: unknown argument " + quoted + "; try quillora --help\n";
}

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

TEST(CommandLine, TheFirstArgumentDecides) {
  const struct {
    std::vector<const char*> arguments;
    int status;
    std::string output;
    std::string errors;
  } cases[] = {
      {{"--help"}, 0, kUsage, ""},
      {{"-h"}, 0, kUsage, ""},
      {{"--version"}, 0, kVersion, ""},
      {{"--help", "--version"}, 0, kUsage, ""},
      {{"--version", "--unknown"}, 0, kVersion, ""},
      {{"--unknown", "--help"}, 2, "", refused("\"--unknown\"")},
      {{"Lena"}, 2, "", refused("\"Lena\"")},
      {{"-"}, 2, "", refused("\"-\"")},
      {{""}, 2, "", refused("\"\"")},
      // Only the options' exact spellings: no abbreviations, no values, no
      // other case, no single dash for a long option, no other short one.
      {{"--vers"}, 2, "", refused("\"--vers\"")},
      {{"--help=yes"}, 2, "", refused("\"--help=yes\"")},
      {{"--HELP"}, 2, "", refused("\"--HELP\"")},
      {{"-help"}, 2, "", refused("\"-help\"")},
      {{"-V"}, 2, "", refused("\"-V\"")},
      {{"-hh"}, 2, "", refused("\"-hh\"")},
      // After "--" nothing is an option, and the program takes no operands.
      {{"--", "--help"}, 2, "", refused("\"--help\"")},
      {{"--", "--"}, 2, "", refused("\"--\"")},
      // The argument is quoted as an answer is: control bytes escaped, a long
      // one cut short with its length.
      {{"\x1b[2J\n"}, 2, "", refused(R"("\x1b[2J\x0a")")},
      {{"--\xc3\xa9t\xc3\xa9"}, 2, "", refused(R"("--\xc3\xa9t\xc3\xa9")")},
      {{"0123456789012345678901234567890123456789overflow"},
       2,
       "",
       refused("\"0123456789012345678901234567890123456789\"... (48 bytes)")},
  };
  for (const auto& c : cases) {
    const std::string row = ::testing::PrintToString(c.arguments);
    const Answered answered = answer(c.arguments);
    EXPECT_EQ(answered.status, c.status) << "for " << row;
    EXPECT_EQ(answered.output, c.output) << "for " << row;
    EXPECT_EQ(answered.errors, c.errors) << "for " << row;
  }
}

// Help that cannot be written is not reported as success.
TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAWriteError) {
  for (const char* option : {"--help", "--version"}) {
    const Answered answered = answer({option}, ENOSPC);
    EXPECT_EQ(answered.status, 1) << "for " << option;
    EXPECT_EQ(answered.errors,
              "quillora: write error: No space left on device\n")
        << "for " << option;
  }
}

}  // namespace
}  // namespace quillora
