// Reading a Windows handle, through a handle whose reads a script gives:
// every way the bytes of a pipe, a file or a console arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/handle_streams_windows.h"
#include "support/fake_handle_windows.h"
#include "support/repeat.h"

namespace quillora {
namespace {

using namespace std::string_literals;
using testing::FakeHandle;
using testing::repeat;

// What the reads of a source give, one after another, until one gives no
// bytes: the bytes, and that last read's error.
struct Given {
  std::vector<std::string> reads;
  int error = 0;
  bool operator==(const Given&) const = default;
};

Given read_all(HandleSource& source, std::size_t room = 64) {
  Given given;
  for (;;) {
    std::string buffer(room, '\0');
    const IoResult got = source.read(buffer.data(), buffer.size());
    if (got.bytes == 0) {
      given.error = got.error;
      return given;
    }
    given.reads.push_back(buffer.substr(0, got.bytes));
  }
}

void PrintTo(const Given& given, std::ostream* out) {
  *out << ::testing::PrintToString(given.reads) << " then " << given.error;
}

TEST(HandleSource, ReadsAPipeOrAFileUntilItsEnd) {
  using Read = FakeHandle::Read;
  const struct {
    const char* what;
    std::vector<Read> reads;
    Given given;
    UINT answers;  // the code page of the answers after, from 1252
  } cases[] = {
      {"bytes as they arrive",
       {{.bytes = "Zo\xeb\r\n"}, {.bytes = "70"}},
       {{"Zo\xeb\r\n", "70"}},
       1252},
      // Windows' own meaning of a read of no bytes from a pipe: its writer
      // wrote none, and the input goes on.
      {"a read of no bytes from a pipe still open",
       {{.bytes = "ab"}, {.writer_open = true}, {.bytes = "c"}},
       {{"ab", "c"}},
       1252},
      // A file's end, and wine's pipe, which cannot say that it is open.
      {"a read of no bytes otherwise",
       {{.bytes = "ab"}, {}, {.bytes = "c"}},
       {{"ab"}},
       1252},
      {"a pipe whose writer closed it",
       {{.bytes = "ab"}, {.error = ERROR_BROKEN_PIPE}},
       {{"ab"}},
       1252},
      {"an invalid handle",
       {{.error = ERROR_INVALID_HANDLE}},
       {{}, ERROR_INVALID_HANDLE},
       1252},
      {"a read error after bytes",
       {{.bytes = "ab"}, {.error = ERROR_OPERATION_ABORTED}},
       {{"ab"}, ERROR_OPERATION_ABORTED},
       1252},
      // Notepad's "UTF-8 with BOM".
      {"UTF-8's byte-order mark",
       {{.bytes = "\xef\xbb\xbfLena\r\n"}},
       {{"Lena\r\n"}},
       CP_UTF8},
      {"the mark a byte at a time",
       {{.bytes = "\xef"}, {.bytes = "\xbb"}, {.bytes = "\xbfLena"}},
       {{"Lena"}},
       CP_UTF8},
      {"the mark in a read of its own",
       {{.bytes = "\xef\xbb\xbf"}, {.bytes = "Lena"}},
       {{"Lena"}},
       CP_UTF8},
      {"the mark alone", {{.bytes = "\xef\xbb\xbf"}}, {}, CP_UTF8},
      {"the start of a mark only",
       {{.bytes = "\xef\xbb"}, {.bytes = "x"}},
       {{"\xef\xbbx"}},
       1252},
      {"the mark after the start",
       {{.bytes = "a"}, {.bytes = "\xef\xbb\xbf"}},
       {{"a", "\xef\xbb\xbf"}},
       1252},
      // Windows PowerShell 5.1's > and Notepad's "UTF-16 LE".
      {"UTF-16LE",
       {{.bytes = "\xff\xfeZ\x00o\x00\xeb\x00\r\x00\n\x00"s}},
       {{"Zo\xc3\xab\r\n"}},
       CP_UTF8},
      {"UTF-16BE",
       {{.bytes = "\xfe\xff\x00Z\x00o\x00\xeb"s}},
       {{"Zo\xc3\xab"}},
       CP_UTF8},
      // A pipe may give the first byte alone.
      {"UTF-16BE's mark a byte at a time",
       {{.bytes = "\xfe"}, {.bytes = "\xff\x00L"s}, {.bytes = "\x00\xeb"s}},
       {{"L", "\xc3\xab"}},
       CP_UTF8},
      {"UTF-16LE cut inside units and pairs",
       {{.bytes = "\xff"},
        {.bytes = "\xfe"
                  "a"},
        {.bytes = "\x00\x3d"s},
        {.bytes = "\xd8\x80"},
        {.bytes = "\xde\r\x00"s}},
       {{"a", "\xf0\x9f\x9a\x80\r"}},
       CP_UTF8},
      {"UTF-16LE's pair cut inside its second unit",
       {{.bytes = "\xff\xfe\x3d\xd8"}, {.bytes = "\x80"}, {.bytes = "\xde"}},
       {{"\xf0\x9f\x9a\x80"}},
       CP_UTF8},
      {"UTF-16LE ending in half a pair and half a unit",
       {{.bytes = "\xff\xfe\x3d\xd8"
                  "a"}},
       {{"\xed\xa0\xbd\xef\xbf\xbd"}},
       CP_UTF8},
      // In a file, as in any other, Ctrl-Z is a character.
      {"a line of Ctrl-Z in UTF-16LE",
       {{.bytes = "\xff\xfe\x1a\x00\r\x00\n\x00"s}, {.bytes = "b\x00"s}},
       {{"\x1a\r\n", "b"}},
       CP_UTF8},
      {"a read error in UTF-16LE",
       {{.bytes = "\xff\xfe"
                  "a\x00"s},
        {.error = ERROR_INVALID_HANDLE}},
       {{"a"}, ERROR_INVALID_HANDLE},
       CP_UTF8},
  };
  for (const auto& c : cases) {
    FakeHandle handle;
    handle.reads = c.reads;
    HandleSource source(handle, 1252);
    EXPECT_EQ(read_all(source), c.given) << "for " << c.what;
    EXPECT_EQ(source.answers(), c.answers) << "for " << c.what;
  }
}

TEST(HandleSource, GivesAConsolesUnitsAsUtf8) {
  using Read = FakeHandle::Read;
  const struct {
    const char* what;
    std::vector<Read> reads;
    Given given;
  } cases[] = {
      {"a line",
       {{.units = u"Zo\u00eb\r\n"}, {.units = u"\x1a\r\n"}},
       {{"Zo\xc3\xab\r\n"}}},
      // Ctrl-C gives a read of no units, which is not the end.
      {"a read of no units",
       {{.units = u"a"}, {}, {.units = u"b\r\n"}, {.units = u"\x1a\r\n"}},
       {{"a", "b\r\n"}}},
      // Half a pair is held back until its other half comes.
      {"a pair cut by reads",
       {{.units = u"\xd83d"}, {.units = u"\xde80\r\n"}, {.units = u"\x1a\r\n"}},
       {{"\xf0\x9f\x9a\x80\r\n"}}},
      {"a mark typed is a character",
       {{.units = u"\ufeffa\r\n"}, {.units = u"\x1a\r\n"}},
       {{"\xef\xbb\xbf"
         "a\r\n"}}},
      {"a read error",
       {{.units = u"a"}, {.error = ERROR_INVALID_HANDLE}},
       {{"a"}, ERROR_INVALID_HANDLE}},
  };
  for (const auto& c : cases) {
    FakeHandle handle(true);
    handle.reads = c.reads;
    HandleSource source(handle, CP_UTF8);
    EXPECT_EQ(read_all(source), c.given) << "for " << c.what;
  }
}

// A console read may give more bytes than the room of one read.
TEST(HandleSource, GivesAConsoleLineInAsManyReadsAsItTakes) {
  FakeHandle handle(true);
  handle.reads = {{.units = u"abcdefg\r\n"}, {.units = u"\x1a\r\n"}};
  HandleSource source(handle, CP_UTF8);
  EXPECT_EQ(read_all(source, 4), (Given{{"abcd", "efg\r", "\n"}}));
  EXPECT_EQ(handle.read_calls, 2U);
}

// Whatever a read's room, the input comes out whole: the first read of a
// UTF-16 file (whose mark is read with room for more than the units it
// converts at once), and a console line longer than one console read, with
// pairs across the reads' ends.
TEST(HandleSource, GivesInputLongerThanItsReadsWhole) {
  const std::u16string line = u"Zo\u00eb \U0001F680\r\n";
  const std::string utf8 = "Zo\xc3\xab \xf0\x9f\x9a\x80\r\n";
  std::string little = "\xff\xfe";
  std::string big = "\xfe\xff";
  for (const char16_t unit : repeat(line, 400)) {
    little += {static_cast<char>(unit & 0xff), static_cast<char>(unit >> 8)};
    big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xff)};
  }
  const struct {
    const char* what;
    bool console;
    std::u16string units;
    std::string bytes;
    std::string given;
  } cases[] = {
      {"a UTF-16LE file", false, {}, little, repeat(utf8, 400)},
      {"a UTF-16BE file", false, {}, big, repeat(utf8, 400)},
      {"a file's bytes", false, {}, repeat(utf8, 20000), repeat(utf8, 20000)},
      {"1,400 characters typed",
       true,
       repeat(u"\u00e9", 1400) + u"\r\n",
       {},
       repeat("\xc3\xa9", 1400) + "\r\n"},
      {"1,400 pairs typed",
       true,
       repeat(u"\U0001F680", 1400) + u"\r\n",
       {},
       repeat("\xf0\x9f\x9a\x80", 1400) + "\r\n"},
      {"a character, then 1,400 pairs typed",
       true,
       u"a" + repeat(u"\U0001F680", 1400) + u"\r\n",
       {},
       "a" + repeat("\xf0\x9f\x9a\x80", 1400) + "\r\n"},
  };
  for (const auto& c : cases) {
    FakeHandle handle(c.console);
    handle.reads = {{.bytes = c.bytes, .units = c.units}};
    if (c.console) handle.reads.push_back({.units = u"\x1a\r\n"});
    HandleSource source(handle, 1252);
    const Given given = read_all(source, std::size_t{64} * 1024);
    std::string text;
    for (const std::string& read : given.reads) text += read;
    EXPECT_EQ(given.error, 0) << "for " << c.what;
    EXPECT_TRUE(text == c.given) << "for " << c.what;
  }
}

}  // namespace
}  // namespace quillora
