// The code pages the program reads and writes, and whether its outputs share
// a window, chosen from what the system says of its three standard handles.
#include "console/code_pages_windows.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(CodePages, AreTheConsolesOrTheAnsiOneAndUtf8ForOneNotConverted) {
  const struct {
    const char* what;
    SystemCodePages system;
    UINT arriving, answers, output, written;
  } cases[] = {
      {"pipes without a console", {.ansi = 1252}, 1252, 1252, 1252, 1252},
      // Answers from a file in the input code page, written to a file in
      // the output code page.
      {"pipes with a console",
       {.console_input = 850, .console_output = 437, .ansi = 1252},
       850,
       850,
       437,
       437},
      {"typed at a console",
       {.input_is_console = true,
        .console_input = 932,
        .console_output = 932,
        .ansi = 932},
       CP_UTF8,
       CP_UTF8,
       932,
       932},
      {"UTF-8",
       {.console_input = 65001, .console_output = 65001},
       CP_UTF8,
       CP_UTF8,
       CP_UTF8,
       CP_UTF8},
      // UTF-7 cannot be converted with checks: read and written as UTF-8.
      {"UTF-7",
       {.console_input = 65000, .console_output = 65000},
       65000,
       CP_UTF8,
       65000,
       CP_UTF8},
      {"a code page that does not exist",
       {.ansi = 99999},
       99999,
       CP_UTF8,
       99999,
       CP_UTF8},
  };
  for (const auto& c : cases) {
    const CodePages pages = chosen_code_pages(c.system);
    EXPECT_EQ(pages.arriving, c.arriving) << "for " << c.what;
    EXPECT_EQ(pages.answers, c.answers) << "for " << c.what;
    EXPECT_EQ(pages.output, c.output) << "for " << c.what;
    EXPECT_EQ(pages.written, c.written) << "for " << c.what;
  }
}

// Standard output's handle says whether it is written in UTF-16 (and so
// whether a code page it cannot be written in is warned of); the outputs
// share a window only when both are on the console. A report after a prompt
// on another window began with a stray line break.
TEST(CodePages, SayWhichOutputIsOnTheConsoleAndWhetherBothAre) {
  const struct {
    const char* what;
    bool input, output, error;  // which handles are on the console
    bool output_is_console, share;
  } cases[] = {
      {"none", false, false, false, false, false},
      {"all three", true, true, true, true, true},
      {"both outputs", false, true, true, true, true},
      {"standard output only", false, true, false, true, false},
      {"standard error only", false, false, true, false, false},
      {"standard input and output", true, true, false, true, false},
      {"standard input and error", true, false, true, false, false},
      {"standard input only", true, false, false, false, false},
  };
  for (const auto& c : cases) {
    const CodePages pages = chosen_code_pages({.input_is_console = c.input,
                                               .output_is_console = c.output,
                                               .error_is_console = c.error,
                                               .console_input = 437,
                                               .console_output = 437});
    EXPECT_EQ(pages.output_is_console, c.output_is_console) << "for " << c.what;
    EXPECT_EQ(pages.outputs_share_a_terminal, c.share) << "for " << c.what;
  }
}

}  // namespace
}  // namespace quillora
