#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_streams.h"

namespace quillora {
namespace {

using testing::FailingSource;
using testing::StringSource;

// Every line the reader gives for `input`, read `chunk` bytes at a time.
std::vector<std::string> all_lines(const std::string& input,
                                   std::size_t chunk) {
  StringSource source(input, chunk);
  LineReader reader(source);
  std::vector<std::string> lines;
  while (const auto line = reader.next_line()) lines.emplace_back(*line);
  EXPECT_EQ(reader.error(), 0);
  return lines;
}

TEST(LineReader, SplitsAtEachTerminatorWhateverTheReadSizes) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string input;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "", "b"}},
      {"partial", {"partial"}},
      {"a\npartial", {"a", "partial"}},
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
      {std::string(200'000, 'x') + "\r\ny", {std::string(200'000, 'x'), "y"}},
  };
  const std::size_t chunks[] = {1, 2, 3, 7, 1 << 16};
  for (const auto& c : cases) {
    for (const std::size_t chunk : chunks) {
      EXPECT_EQ(all_lines(c.input, chunk), c.lines)
          << "for " << ::testing::PrintToString(c.input) << " in chunks of "
          << chunk;
    }
  }
}

// A CR must hand over its line at once: a reader that waited to see whether
// an LF follows would hang a terminal in raw mode.
TEST(LineReader, CarriageReturnEndsTheLineWithoutReadingFurther) {
  StringSource source("Lena\r\n70\n", 5);  // "Lena\r", then "\n70\n"
  LineReader reader(source);
  EXPECT_EQ(reader.next_line(), "Lena");
  EXPECT_EQ(source.reads(), 1U);
  EXPECT_FALSE(reader.line_buffered());
  EXPECT_EQ(reader.next_line(), "70");
  EXPECT_FALSE(reader.next_line().has_value());
}

TEST(LineReader, KnowsWhenTheNextLineIsAlreadyBuffered) {
  StringSource source("a\nb\nc");
  LineReader reader(source);
  EXPECT_FALSE(reader.line_buffered());  // nothing read yet
  EXPECT_EQ(reader.next_line(), "a");
  EXPECT_TRUE(reader.line_buffered());
  EXPECT_EQ(reader.next_line(), "b");
  EXPECT_FALSE(reader.line_buffered());  // "c" may go on
  EXPECT_EQ(reader.next_line(), "c");
}

TEST(LineReader, ReportsAReadErrorApartFromTheEndOfInput) {
  FailingSource source(EISDIR);
  LineReader reader(source);
  EXPECT_FALSE(reader.next_line().has_value());
  EXPECT_EQ(reader.error(), EISDIR);
}

}  // namespace
}  // namespace quillora
