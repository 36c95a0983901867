// The command line answered in memory, for the tests of its options on every
// platform and of those that differ by platform.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "support/memory_streams.h"

namespace quillora::testing {

struct Answered {
  std::optional<int> status;
  std::string output;
  std::string errors;
};

// Answers `arguments`, which follow the program's name, into memory.
inline Answered answer(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv = {"quillora"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  StringSink output;
  StringSink errors;
  const std::optional<int> status = answer_command_line(
      static_cast<int>(argv.size() - 1), argv.data(), output, errors);
  return {status, output.text(), errors.text()};
}

// Expects `arguments` refused with status 2 in one line on standard error
// that quotes the argument as `quoted`, and nothing on standard output.
inline void expect_refused(const std::vector<const char*>& arguments,
                           const std::string& quoted) {
  const std::string row = ::testing::PrintToString(arguments);
  const Answered answered = answer(arguments);
  EXPECT_EQ(answered.status, 2) << "for " << row;
  EXPECT_EQ(answered.output, "") << "for " << row;
  EXPECT_EQ(answered.errors,
            "quillora: unknown argument " + quoted + "; try quillora --help\n")
      << "for " << row;
}

}  // namespace quillora::testing
