#include "console/report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "support/memory_streams.h"

namespace quillora {
namespace {

using testing::StringSink;

// With 60 runs sharing one standard error, half the lines came out broken
// ("quillora: quillora: the weight ..."): a report went out in several
// writes, between which other programs wrote theirs.
TEST(Report, WritesOneLineInOneWrite) {
  const std::string long_cause(2000, 'x');
  const struct {
    const char* what;
    std::function<void(ByteSink&)> write;
    std::string line;
  } cases[] = {
      {"a cause in pieces",
       [](ByteSink& errors) {
         report(errors, {"end of input at ", "the name question"});
       },
       "quillora: end of input at the name question\n"},
      {"a report after a prompt",
       [](ByteSink& errors) { report(errors, {"the cause"}, true); },
       "\nquillora: the cause\n"},
      // Cut rather than written in pieces, and still a line.
      {"a cause too long for a report",
       [&](ByteSink& errors) { report(errors, {"cut: ", long_cause}); },
       "quillora: cut: " + std::string(1024 - 16, 'x') + "\n"},
      {"a write error",
       [](ByteSink& errors) { report_write_error(errors, ENOSPC); },
       std::string("quillora: write error: ") + error_text(ENOSPC) + "\n"},
      {"memory running out",
       [](ByteSink& errors) { report_out_of_memory(errors, "start-up"); },
       "quillora: out of memory at start-up\n"},
  };
  for (const auto& c : cases) {
    StringSink errors;
    c.write(errors);
    EXPECT_EQ(errors.text(), c.line) << "for " << c.what;
    EXPECT_EQ(errors.writes(), 1U) << "for " << c.what;
  }
}

TEST(Quote, ShowsAnswersSafelyAndShortly) {
  const struct {
    std::string answer;
    std::string quoted;
  } cases[] = {
      {"70.5", "\"70.5\""},
      {"", "\"\""},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\x1b[31m\t", R"("\x1b[31m\x09")"},
      {"\x7f\x80~ ", R"("\x7f\x80~ ")"},
      {"\u00e9", R"("\xc3\xa9")"},
      {std::string(41, '7'), "\"" + std::string(40, '7') + "\"... (41 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quote(c.answer), c.quoted) << "for " << c.answer;
  }
}

}  // namespace
}  // namespace quillora
