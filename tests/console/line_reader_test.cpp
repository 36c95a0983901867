#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_streams.h"

namespace quillora {
namespace {

using testing::StringSource;

// A line as the reader gave it: its bytes, and whether it was cut.
struct Read {
  std::string bytes;
  bool cut = false;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << ::testing::PrintToString(read.bytes) << (read.cut ? " (cut)" : "");
}

// Every line the reader gives for `input`, read `chunk` bytes at a time,
// keeping `keep` bytes of each.
std::vector<Read> all_lines(const std::string& input, std::size_t chunk,
                            std::size_t keep = SIZE_MAX) {
  StringSource source(input, chunk);
  LineReader reader(source);
  std::vector<Read> lines;
  while (const auto line = reader.next_line(keep)) {
    lines.push_back({std::string(line->bytes), line->cut});
  }
  EXPECT_EQ(reader.error(), 0);
  return lines;
}

TEST(LineReader, SplitsAtEachTerminatorWhateverTheReadSizes) {
  using Lines = std::vector<Read>;
  const struct {
    std::string input;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {{""}}},
      {"a\nb\n", {{"a"}, {"b"}}},
      {"a\r\nb\r\n", {{"a"}, {"b"}}},
      {"a\rb\r", {{"a"}, {"b"}}},
      {"a\r\rb", {{"a"}, {""}, {"b"}}},
      {"a\n\rb", {{"a"}, {""}, {"b"}}},
      {"a\r\n\nb", {{"a"}, {""}, {"b"}}},
      {"partial", {{"partial"}}},
      {"a\npartial", {{"a"}, {"partial"}}},
      {std::string("n\0l\n", 4), {{std::string("n\0l", 3)}}},
      {std::string(200'000, 'x') + "\r\ny",
       {{std::string(200'000, 'x')}, {"y"}}},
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

TEST(LineReader, KeepsOnlyTheStartOfALineLongerThanAsked) {
  using Lines = std::vector<Read>;
  const std::string long_line(300'000, 'm');
  const struct {
    std::string input;
    std::size_t keep;
    Lines lines;
  } cases[] = {
      {"abc\n", 3, {{"abc"}}},
      {"abcd\nxy\n", 3, {{"abc", true}, {"xy"}}},
      {"abcd", 3, {{"abc", true}}},
      {"ab\r\ncd\rx", 1, {{"a", true}, {"c", true}, {"x"}}},
      {"\nx\n", 0, {{""}, {"", true}}},
      {long_line + "\r\ne\n", 9, {{"mmmmmmmmm", true}, {"e"}}},
      {long_line, 9, {{"mmmmmmmmm", true}}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk :
         std::initializer_list<std::size_t>{1, 2, 7, 1 << 16}) {
      EXPECT_EQ(all_lines(c.input, chunk, c.keep), c.lines)
          << "for " << ::testing::PrintToString(c.input.substr(0, 20))
          << " keeping " << c.keep << " in chunks of " << chunk;
    }
  }
}

// A menu answer of any length used to be held whole: gigabytes of it ran out
// of memory, and an endless one grew the process without bound.
TEST(LineReader, ALineNotKeptWholeNeverGrowsTheBuffer) {
  StringSource source(std::string(16 << 20, 'x') + "\nnext\n");
  LineReader reader(source);
  EXPECT_TRUE(reader.next_line(9)->cut);
  EXPECT_EQ(reader.next_line()->bytes, "next");
  // Each read fills the room left in the buffer: had it grown, a read
  // would have asked for more than the first buffer holds.
  EXPECT_LE(source.largest_request(), std::size_t{64} << 10);
}

// A CR must hand over its line at once: a reader that waited to see whether
// an LF follows would hang a terminal in raw mode.
TEST(LineReader, CarriageReturnEndsTheLineWithoutReadingFurther) {
  StringSource source("Lena\r\n70\n", 5);  // "Lena\r", then "\n70\n"
  LineReader reader(source);
  EXPECT_EQ(reader.next_line()->bytes, "Lena");
  EXPECT_EQ(source.reads(), 1U);
  EXPECT_FALSE(reader.find_buffered_line());
  EXPECT_EQ(reader.next_line()->bytes, "70");
  EXPECT_FALSE(reader.next_line().has_value());
}

TEST(LineReader, KnowsWhenTheNextLineIsAlreadyBuffered) {
  StringSource source("a\nb\nc");
  LineReader reader(source);
  EXPECT_FALSE(reader.find_buffered_line());  // nothing read yet
  EXPECT_EQ(reader.next_line()->bytes, "a");
  EXPECT_TRUE(reader.find_buffered_line());
  EXPECT_TRUE(reader.find_buffered_line());  // asking again changes nothing
  EXPECT_EQ(reader.next_line()->bytes, "b");
  EXPECT_FALSE(reader.find_buffered_line());  // "c" may go on
  EXPECT_EQ(reader.next_line()->bytes, "c");
}

// A connection reset after "Lena\n7" used to give "7" as the weight, and the
// failure was then blamed on the menu question.
TEST(LineReader, AReadErrorIsNeverTakenForTheEndOfALine) {
  const struct {
    std::string input;
    std::vector<std::string> lines;  // before the error
  } cases[] = {
      {"", {}},
      {"Lena\n", {"Lena"}},
      {"Lena\n7", {"Lena"}},
      {"Lena\r", {"Lena"}},
      {std::string(100'000, 'x'), {}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk :
         std::initializer_list<std::size_t>{1, 3, 1 << 16}) {
      StringSource source(c.input, chunk, ECONNRESET);
      LineReader reader(source);
      std::vector<std::string> lines;
      while (const auto line = reader.next_line()) {
        lines.emplace_back(line->bytes);
      }
      EXPECT_EQ(lines, c.lines)
          << "for " << c.input.substr(0, 20) << " in chunks of " << chunk;
      EXPECT_EQ(reader.error(), ECONNRESET) << "for " << c.input.substr(0, 20);
    }
  }
}

TEST(LineReader, ATakenLineOutlivesTheLinesAfterIt) {
  // Short lines are copied; a long one is handed over in its block, and the
  // lines read with it go on in a new one, a CR LF split between the two
  // included.
  using Lines = std::vector<std::string>;
  const std::string long_line(200'000, 'L');
  const struct {
    std::string kept;
    std::string after;  // the kept line's terminator and the lines after it
    Lines rest;
  } cases[] = {
      {"", "\n70\n", {"70"}},
      {"Lena", "\r\n70\nc", {"70", "c"}},
      {long_line, "\n70\nc", {"70", "c"}},
      {long_line, "\r\n70\r\n", {"70"}},
      {long_line, "\r\r\n70", {"", "70"}},
      {long_line, "", {}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk :
         std::initializer_list<std::size_t>{1, 7, 1 << 16, 1 << 20}) {
      StringSource source(c.kept + c.after, chunk);
      LineReader reader(source);
      ASSERT_EQ(reader.next_line()->bytes, c.kept);
      const KeptLine taken = reader.take_line();
      Lines rest;
      while (const auto line = reader.next_line()) {
        rest.emplace_back(line->bytes);
      }
      EXPECT_EQ(rest, c.rest)
          << "after " << c.kept.size() << " bytes and "
          << ::testing::PrintToString(c.after) << " in chunks of " << chunk;
      EXPECT_TRUE(taken.view() == c.kept)
          << "for " << c.kept.size() << " bytes in chunks of " << chunk;
    }
  }
}

}  // namespace
}  // namespace quillora
