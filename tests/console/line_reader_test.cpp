#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "support/memory_streams.h"

namespace quillora {
namespace {

using testing::StringSource;

// A line as the reader gave it: its bytes, and whether they are all of it.
struct Read {
  std::string bytes;
  bool whole = true;
  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << ::testing::PrintToString(read.bytes) << (read.whole ? "" : " (cut)");
}

// Every line the reader gives for `input`, read `chunk` bytes at a time,
// keeping `keep` bytes of each; but no more lines than the input has bytes
// and one more, so that a reader that never ends fails the test instead of
// hanging it.
std::vector<Read> all_lines(const std::string& input, std::size_t chunk,
                            std::size_t keep = SIZE_MAX) {
  StringSource source(input, chunk);
  LineReader reader(source);
  std::vector<Read> lines;
  LineReader::Result read;
  while (lines.size() <= input.size() && (read = reader.next_line(keep)).line) {
    lines.push_back({std::string(read.line->bytes), read.line->whole});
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
      {"abcd\nxy\n", 3, {{"abc", false}, {"xy"}}},
      {"abcd", 3, {{"abc", false}}},
      {"ab\r\ncd\rx", 1, {{"a", false}, {"c", false}, {"x"}}},
      {"\nx\n", 0, {{""}, {"", false}}},
      // Keeping no bytes, the end of input is still the end: no line.
      {"", 0, {}},
      {"x", 0, {{"", false}}},
      {long_line + "\r\ne\n", 9, {{"mmmmmmmmm", false}, {"e"}}},
      {long_line, 9, {{"mmmmmmmmm", false}}},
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

// The largest block that recording_realloc was asked for.
std::size_t largest_block = 0;

void* recording_realloc(void* block, std::size_t size) {
  largest_block = std::max(largest_block, size);
  return std::realloc(block, size);
}

// A menu answer of any length used to be held whole: gigabytes of it ran out
// of memory, and an endless one grew the process without bound.
TEST(LineReader, ALineNotKeptWholeNeverGrowsTheBuffer) {
  StringSource source(std::string(16 << 20, 'x') + "\nnext\n");
  largest_block = 0;
  LineReader reader(source, recording_realloc);
  const LineReader::Result cut = reader.next_line(9);
  ASSERT_TRUE(cut.line);
  EXPECT_EQ(cut.line->bytes, "xxxxxxxxx");
  EXPECT_FALSE(cut.line->whole);
  const LineReader::Result next = reader.next_line();
  ASSERT_TRUE(next.line);
  EXPECT_EQ(next.line->bytes, "next");
  EXPECT_EQ(largest_block, std::size_t{64} << 10);
}

// Each read used to ask for all the room left in the buffer, and under wine
// ReadFile touches every page it is given: a line of 1 GiB, whose buffer had
// doubled to 2 GiB, took 3 GiB of memory at its peak. A read asks for no
// more than the first buffer holds, whatever the room.
TEST(LineReader, ALongLineIsReadAPieceAtATime) {
  StringSource source(std::string(3 << 20, 'x') + "\n");
  LineReader reader(source);
  const LineReader::Result read = reader.next_line();
  ASSERT_TRUE(read.line);
  EXPECT_EQ(read.line->bytes.size(), std::size_t{3} << 20);
  EXPECT_LE(source.largest_request(), std::size_t{64} << 10);
}

// A CR must hand over its line at once: a reader that waited to see whether
// an LF follows would hang a terminal in raw mode. And the end of input is
// final: after Ctrl-D on a terminal, the next question must not wait for
// more typing.
TEST(LineReader, GivesEachLineWithoutReadingPastItsEnd) {
  StringSource source("Lena\r\n70\n", 5);  // "Lena\r", then "\n70\n"
  LineReader reader(source);
  const auto next = [&reader] {
    const LineReader::Result read = reader.next_line();
    return read.line ? std::optional<std::string>(read.line->bytes)
                     : std::nullopt;
  };
  EXPECT_EQ(next(), "Lena");
  EXPECT_EQ(source.reads(), 1U);
  EXPECT_EQ(next(), "70");
  EXPECT_EQ(next(), std::nullopt);
  const std::size_t reads = source.reads();
  EXPECT_EQ(next(), std::nullopt);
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
      std::size_t lines = 0;
      while (reader.next_line(8).line) ++lines;
      EXPECT_EQ(lines, 2U + (2 * 200'001)) << "for " << row;
      // Each read fills the room left in the buffer: had it grown, a read
      // would have asked for more than the first buffer holds.
      EXPECT_LE(source.largest_request(), std::size_t{64} << 10)
          << "for " << row;
    }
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
      LineReader::Result read;
      while ((read = reader.next_line()).line) {
        lines.emplace_back(read.line->bytes);
      }
      EXPECT_EQ(lines, c.lines) << "for " << row;
      EXPECT_EQ(read.error, ECONNRESET) << "for " << row;
      // Asked again, the reader says so again without reading: a source
      // that failed, or ended, is not tried a second time.
      const std::size_t reads = source.reads();
      EXPECT_EQ(reader.next_line().error, ECONNRESET) << "for " << row;
      EXPECT_EQ(source.reads(), reads) << "for " << row;
    }
  }
}

// A buffer that cannot grow is memory running out as operator new has it:
// the new-handler has its turn (the program's gives back the memory it set
// aside for reporting), and then std::bad_alloc. Without that turn, the
// report could find no memory left to be made in.
TEST(LineReader, ABufferThatCannotGrowGivesTheNewHandlerItsTurn) {
  struct HandlerRan {};
  const std::new_handler previous =
      std::set_new_handler([] { throw HandlerRan{}; });
  StringSource source("Lena\n");
  LineReader reader(source,
                    [](void*, std::size_t) -> void* { return nullptr; });
  EXPECT_THROW((void)reader.next_line(), HandlerRan);
  std::set_new_handler(nullptr);
  EXPECT_THROW((void)reader.next_line(), std::bad_alloc);
  std::set_new_handler(previous);
}

}  // namespace
}  // namespace quillora
