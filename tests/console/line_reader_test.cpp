#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>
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
  LineReader::Line line;
  IoResult read;
  while ((read = reader.next_line(line, keep)).bytes > 0) {
    lines.push_back({std::string(line.bytes), line.cut});
  }
  EXPECT_EQ(read.error, 0);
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
  LineReader::Line line;
  EXPECT_EQ(reader.next_line(line, 9).bytes, (16U << 20) + 1);
  EXPECT_TRUE(line.cut);
  EXPECT_EQ(reader.next_line(line).bytes, 5U);
  EXPECT_EQ(line.bytes, "next");
  // Each read fills the room left in the buffer: had it grown, a read
  // would have asked for more than the first buffer holds.
  EXPECT_LE(source.largest_request(), std::size_t{64} << 10);
}

// A CR must hand over its line at once: a reader that waited to see whether
// an LF follows would hang a terminal in raw mode.
TEST(LineReader, CarriageReturnEndsTheLineWithoutReadingFurther) {
  StringSource source("Lena\r\n70\n", 5);  // "Lena\r", then "\n70\n"
  LineReader reader(source);
  LineReader::Line line;
  EXPECT_EQ(reader.next_line(line).bytes, 5U);
  EXPECT_EQ(line.bytes, "Lena");
  EXPECT_EQ(source.reads(), 1U);
  EXPECT_EQ(reader.next_line(line).bytes, 3U);  // the LF is not counted
  EXPECT_EQ(line.bytes, "70");
  EXPECT_EQ(reader.next_line(line).bytes, 0U);
  // The end of input is final: after Ctrl-D on a terminal, the next
  // question must not wait for more typing.
  const std::size_t reads = source.reads();
  EXPECT_EQ(reader.next_line(line).bytes, 0U);
  EXPECT_EQ(source.reads(), reads);
}

// The bytes of the lines already read must make room for the next ones:
// a reader that kept them grew with every pass of a scripted session, and
// its memory with it. Passes whose length does not divide the buffer's leave
// part of a line in it when it fills: room must be made then too.
TEST(LineReader, ReadsALongSessionThroughTheFirstBuffer) {
  for (const std::string pass : {"j\nc\n", "ma\r\nc\n", "Saturn\nc\n"}) {
    std::string session = "Lena\n70\n";
    for (int i = 0; i < 200'000; ++i) session += pass;
    session += "j\ne\n";
    for (const std::size_t chunk :
         std::initializer_list<std::size_t>{3, 1000, 1 << 16}) {
      const std::string row = ::testing::PrintToString(pass) +
                              " in chunks of " + std::to_string(chunk);
      StringSource source(session, chunk);
      LineReader reader(source);
      LineReader::Line line;
      std::size_t lines = 0;
      while (reader.next_line(line, 8).bytes > 0) ++lines;
      EXPECT_EQ(lines, 2U + (2 * 200'001)) << "for " << row;
      // Each read fills the room left in the buffer: had it grown, a read
      // would have asked for more than the first buffer holds.
      EXPECT_LE(source.largest_request(), std::size_t{64} << 10)
          << "for " << row;
    }
  }
}

// The console flushes its output before a read that may wait, and only then:
// the reader must tell a whole line held from part of one, and from a CR's
// LF that only ends the line already given.
TEST(LineReader, SaysWhetherALineIsReadyWithoutReading) {
  const struct {
    std::string input;
    std::size_t chunk;
    std::vector<bool> ready;  // before each line, and at the end of input
  } cases[] = {
      {"", 1 << 16, {false, true}},
      {"a\nb\n", 1 << 16, {false, true, false, true}},
      {"a\nb\n", 2, {false, false, false, true}},
      {"a\nbc", 1 << 16, {false, false, true, true}},
      {"a\r\nb\n", 1 << 16, {false, true, false, true}},
      {"a\r\nb\n", 3, {false, false, false, true}},
      {"a\r\n", 1 << 16, {false, false, true}},
      {"a\r\rb\n", 1 << 16, {false, true, true, false, true}},
  };
  for (const auto& c : cases) {
    const std::string row = ::testing::PrintToString(c.input) +
                            " in chunks of " + std::to_string(c.chunk);
    StringSource source(c.input, c.chunk);
    LineReader reader(source);
    LineReader::Line line;
    std::vector<bool> ready;
    for (;;) {
      const std::size_t reads = source.reads();
      ready.push_back(reader.line_ready());
      EXPECT_EQ(source.reads(), reads) << "for " << row;
      if (reader.next_line(line).bytes == 0) break;
    }
    ready.push_back(reader.line_ready());
    EXPECT_EQ(ready, c.ready) << "for " << row;
  }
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
      const std::string row =
          c.input.substr(0, 20) + " in chunks of " + std::to_string(chunk);
      StringSource source(c.input, chunk, ECONNRESET);
      LineReader reader(source);
      std::vector<std::string> lines;
      LineReader::Line line;
      IoResult read;
      while ((read = reader.next_line(line)).bytes > 0 && read.error == 0) {
        lines.emplace_back(line.bytes);
      }
      EXPECT_EQ(lines, c.lines) << "for " << row;
      EXPECT_EQ(read.error, ECONNRESET) << "for " << row;
      // Asked again, the reader says so again without reading: a source
      // that failed, or ended, is not tried a second time.
      const std::size_t reads = source.reads();
      EXPECT_EQ(reader.next_line(line).error, ECONNRESET) << "for " << row;
      EXPECT_EQ(source.reads(), reads) << "for " << row;
    }
  }
}

}  // namespace
}  // namespace quillora
