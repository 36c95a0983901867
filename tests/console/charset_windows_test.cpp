// The console's charset on Windows follows the dialogue's code page, which
// UTF-8's byte-order mark at the start of the input makes UTF-8.
#include "console/charset_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "console/charset.h"
#include "console/code_pages_windows.h"
#include "support/memory_streams.h"

namespace quillora {
namespace {

TEST(ConsoleCharset, FollowsTheAnswersCodePage) {
  UINT answers = 1252;
  testing::StringSink warnings;
  Charset charset = CodePageCharset::for_console(
      {.arriving = 1252, .answers = 1252}, answers, warnings);
  std::string scratch;
  EXPECT_EQ(charset.to_utf8("Zo\xeb", scratch).text, "Zo\xc3\xab");
  answers = CP_UTF8;  // as after a byte-order mark
  // UTF-8 is used as it is, invalid bytes and all, as Charset() does.
  const std::string utf8 = "Zo\xc3\xab\xff";
  const Charset::Decoded decoded = charset.to_utf8(utf8, scratch);
  EXPECT_EQ(decoded.text, utf8);
  EXPECT_EQ(decoded.text.data(), utf8.data());
  EXPECT_EQ(warnings.text(), "");
}

TEST(ConsoleCharset, WarnsOfACodePageTakenAsUtf8) {
  const struct {
    CodePages pages;
    std::string warnings;
  } cases[] = {
      {{.arriving = 65000,
        .answers = CP_UTF8,
        .output = 65000,
        .written = CP_UTF8},
       "quillora: cannot decode the console's code page 65000; reading "
       "answers as UTF-8\n"},
      {{.arriving = 1252, .answers = 1252, .output = 65000, .written = CP_UTF8},
       "quillora: cannot encode the console's output code page 65000; "
       "writing as UTF-8\n"},
      {{.arriving = 1252,
        .answers = 1252,
        .output = 65000,
        .written = CP_UTF8,
        .output_is_console = true},
       ""},
  };
  for (const auto& c : cases) {
    testing::StringSink warnings;
    (void)CodePageCharset::for_console(c.pages, c.pages.answers, warnings);
    EXPECT_EQ(warnings.text(), c.warnings);
  }
}

}  // namespace
}  // namespace quillora
