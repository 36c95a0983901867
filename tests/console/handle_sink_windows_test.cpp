// Writing a Windows handle, through a handle that records each call: every
// way the dialogue's bytes go out to a pipe, a file or a console.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/code_pages_windows.h"
#include "console/handle_streams_windows.h"
#include "support/fake_handle_windows.h"
#include "support/repeat.h"

namespace quillora {
namespace {

using testing::FakeHandle;
using namespace std::string_literals;
using testing::repeat;

constexpr std::size_t kPiece = piece_size;

// Large enough for static storage only: a sink on the heap.
std::unique_ptr<HandleSink> sink_on(FakeHandle& handle,
                                    const CodePages& pages) {
  return std::make_unique<HandleSink>(handle, pages.answers, pages.written);
}

TEST(HandleSink, WritesAPipeOrAFileInItsCodePageWithCrLf) {
  const struct {
    const char* what;
    UINT answers;
    UINT written;
    std::string text;
    std::string bytes;
  } cases[] = {
      {"the same code page", 1252, 1252, "Zo\xeb\n\n", "Zo\xeb\r\n\r\n"},
      // Bytes that are not text in the code page are echoed as typed.
      {"invalid bytes in UTF-8", CP_UTF8, CP_UTF8, "\xff\xed\xa0\xbd\n",
       "\xff\xed\xa0\xbd\r\n"},
      {"invalid bytes in 932", 932, 932, "\x82 \n", "\x82 \r\n"},
      {"single-byte to double-byte", 1252, 932, "\xd7\n", "\x81\x7e\r\n"},
      {"UTF-8 to double-byte", CP_UTF8, 932, "\xe3\x81\x82\n", "\x82\xa0\r\n"},
      {"double-byte to UTF-8", 932, CP_UTF8, "\x82\xa0\n", "\xe3\x81\x82\r\n"},
      {"UTF-8 to single-byte", CP_UTF8, 1252, "Zo\xc3\xab", "Zo\xeb"},
      // No best fit: Zoe for Zoë would read as another name.
      {"a character the code page lacks", CP_UTF8, 932, "Zo\xc3\xab", "Zo?"},
      {"a character 1252 lacks", CP_UTF8, 1252, "\xe4\xb8\xad", "?"},
      {"half of a pair", CP_UTF8, 1252, "\xed\xa0\xbd", "?"},
      // One ? for each character: the pair, and the byte that is none.
      {"a pair and a stray byte", CP_UTF8, 1252, "\xf0\x9f\x9a\x80\x80", "??"},
      {"a pair cut short", CP_UTF8, 1252, "\xf0\x9f\x9a", "???"},
      // A NUL is a character like any other, not an invalid byte.
      {"a NUL character", CP_UTF8, 1252, "a\0b\n"s, "a\0b\r\n"s},
      {"single-byte to UTF-8", 1252, CP_UTF8, "\xe9", "\xc3\xa9"},
      // Three bytes for one.
      {"a single-byte euro sign into UTF-8", 1252, CP_UTF8, "\x80",
       "\xe2\x82\xac"},
  };
  for (const auto& c : cases) {
    FakeHandle handle;
    const CodePages pages{.answers = c.answers, .written = c.written};
    const auto sink = sink_on(handle, pages);
    const IoResult put = sink->write(c.text.data(), c.text.size());
    EXPECT_EQ(put.bytes, c.text.size()) << "for " << c.what;
    EXPECT_EQ(put.error, 0) << "for " << c.what;
    EXPECT_EQ(handle.file_text(), c.bytes) << "for " << c.what;
    EXPECT_EQ(handle.file_writes.size(), 1U) << "for " << c.what;
  }
}

// One call per write, as the output buffer promises; only a text longer
// than a piece that needs a CR or a conversion takes more, in pieces that
// never split a character.
TEST(HandleSink, WritesEachTextInOneCallOrInWholeCharacters) {
  // A full output buffer of the dialogue's lines.
  const std::string line = "Hey Lena , you weigh 173.6 Kg on Jupiter \n";
  const std::size_t lines = kPiece / line.size();
  const struct {
    const char* what;
    UINT answers;
    UINT written;
    std::string text;
    std::string bytes;
    bool one_call;
  } cases[] = {
      {"a buffer of lines", 1252, 1252, repeat(line, lines),
       repeat(line.substr(0, line.size() - 1) + "\r\n", lines), true},
      {"a buffer of lines converted", CP_UTF8, 1252, repeat(line, lines),
       repeat(line.substr(0, line.size() - 1) + "\r\n", lines), true},
      {"a long name", 1252, 1252, repeat("\xe9", 3 * kPiece),
       repeat("\xe9", 3 * kPiece), true},
      {"a long name in UTF-8", CP_UTF8, CP_UTF8, repeat("\xc3\xa9", kPiece),
       repeat("\xc3\xa9", kPiece), true},
      {"a long name converted", CP_UTF8, 1252, "a" + repeat("\xc3\xa9", kPiece),
       "a" + repeat("\xe9", kPiece), false},
      {"a long name of three-byte characters converted", CP_UTF8, 932,
       repeat("\xe3\x81\x82", kPiece), repeat("\x82\xa0", kPiece), false},
      {"a long double-byte name converted", 932, CP_UTF8,
       "a" + repeat("\x82\xa0", kPiece), "a" + repeat("\xe3\x81\x82", kPiece),
       false},
      {"a buffer of euro signs converted", 1252, CP_UTF8,
       repeat("\x80", kPiece), repeat("\xe2\x82\xac", kPiece), true},
  };
  for (const auto& c : cases) {
    FakeHandle handle;
    const CodePages pages{.answers = c.answers, .written = c.written};
    const auto sink = sink_on(handle, pages);
    const IoResult put = sink->write(c.text.data(), c.text.size());
    EXPECT_EQ(put.bytes, c.text.size()) << "for " << c.what;
    EXPECT_TRUE(handle.file_text() == c.bytes) << "for " << c.what;
    const std::size_t most_calls =
        c.one_call ? 1 : c.text.size() / (kPiece - longest_character_bytes) + 1;
    EXPECT_LE(handle.file_writes.size(), most_calls) << "for " << c.what;
  }
}

// A long text goes out in pieces cut at a character's end: each character
// is converted whole, as it is in a short text, wherever the cut falls. A
// piece cut inside a pair wrote ????? for a pair and a stray byte.
TEST(HandleSink, ConvertsEachCharacterWholeWhereverAPieceEnds) {
  const struct {
    const char* what;
    bool console;
    UINT answers;
    UINT written;
    std::string character;
  } cases[] = {
      {"a pair and a stray byte", false, CP_UTF8, 1252, "\xf0\x9f\x9a\x80\x80"},
      {"a character 1252 lacks", false, CP_UTF8, 1252, "\xe4\xb8\xad"},
      {"a pair cut short", false, CP_UTF8, 1252, "\xf0\x9f\x9a"},
      {"half of a pair", false, CP_UTF8, 1252, "\xed\xa0\xbd"},
      {"a pair and a stray byte into 932", false, CP_UTF8, 932,
       "\xf0\x9f\x9a\x80\x80"},
      {"a pair and a stray byte on a console", true, CP_UTF8, 1252,
       "\xf0\x9f\x9a\x80\x80"},
      {"an invalid byte and a double-byte character", false, 932, CP_UTF8,
       "\xa0\x82\xa0"},
  };
  for (const auto& c : cases) {
    const CodePages pages{.answers = c.answers, .written = c.written};
    FakeHandle alone(c.console);
    (void)sink_on(alone, pages)->write(c.character.data(), c.character.size());
    for (std::size_t start = kPiece - c.character.size(); start <= kPiece;
         ++start) {
      const std::string before(start, 'a');
      const std::string text = before + c.character + "bb";
      FakeHandle handle(c.console);
      EXPECT_EQ(sink_on(handle, pages)->write(text.data(), text.size()).bytes,
                text.size());
      if (c.console) {
        const std::u16string units(before.begin(), before.end());
        EXPECT_TRUE(handle.console_text() ==
                    units + alone.console_text() + u"bb")
            << "for " << c.what << " at " << start;
      } else {
        EXPECT_TRUE(handle.file_text() == before + alone.file_text() + "bb")
            << "for " << c.what << " at " << start;
      }
    }
  }
}

// Where a byte before the cut is invalid, no start converts checked; the
// characters after it must still come out whole.
TEST(HandleSink, CutsALongTextWithInvalidBytesBetweenCharacters) {
  const std::string invalid = "\xa0";  // undefined in 932
  FakeHandle alone;
  const CodePages pages{.answers = 932, .written = CP_UTF8};
  (void)sink_on(alone, pages)->write(invalid.data(), invalid.size());
  FakeHandle handle;
  const std::string name = invalid + repeat("\x82\xa0", kPiece);
  EXPECT_EQ(sink_on(handle, pages)->write(name.data(), name.size()).bytes,
            name.size());
  EXPECT_TRUE(handle.file_text() ==
              alone.file_text() + repeat("\xe3\x81\x82", kPiece));
  EXPECT_GT(handle.file_writes.size(), 1U);
}

TEST(HandleSink, WritesAConsoleInUtf16WithCrLf) {
  const struct {
    const char* what;
    UINT answers;
    std::string text;
    std::u16string units;
  } cases[] = {
      {"UTF-8", CP_UTF8, "Zo\xc3\xab\n", u"Zo\u00eb\r\n"},
      {"a pair", CP_UTF8, "\xf0\x9f\x9a\x80", u"\U0001F680"},
      {"halves of pairs as typed", CP_UTF8, "\xed\xa0\xbd", u"\xd83d"},
      {"another invalid byte", CP_UTF8, "\xff", u"\ufffd"},
      {"a code page's bytes", 437, "Zo\x82\n", u"Zo\u00e9\r\n"},
      {"double-byte", 932, "\x82\xa0", u"\u3042"},
  };
  for (const auto& c : cases) {
    FakeHandle handle(true);
    const CodePages pages{.answers = c.answers, .written = 1252};
    const auto sink = sink_on(handle, pages);
    const IoResult put = sink->write(c.text.data(), c.text.size());
    EXPECT_EQ(put.bytes, c.text.size()) << "for " << c.what;
    EXPECT_EQ(handle.console_text(), c.units) << "for " << c.what;
    EXPECT_EQ(handle.console_writes.size(), 1U) << "for " << c.what;
    EXPECT_TRUE(handle.file_writes.empty()) << "for " << c.what;
  }
  // A long text, in pieces that split no character.
  FakeHandle handle(true);
  const CodePages pages;
  const auto sink = sink_on(handle, pages);
  const std::string name = "a" + repeat("\xf0\x9f\x9a\x80", kPiece / 2);
  EXPECT_EQ(sink->write(name.data(), name.size()).bytes, name.size());
  std::u16string units = u"a";
  for (std::size_t i = 0; i < kPiece / 2; ++i) units += u"\U0001F680";
  EXPECT_TRUE(handle.console_text() == units);
  EXPECT_LE(handle.console_writes.size(), 3U);
}

TEST(HandleSink, ResumesShortWritesAndReportsAFailedOne) {
  const std::string big = repeat("\xe9", 2 * kPiece) + "\n";
  const struct {
    const char* what;
    bool console;
    UINT written;
    std::string text;
    std::size_t most_per_write;
    std::size_t failing_write;
    std::size_t bytes;
    int error;
  } cases[] = {
      {"short writes", false, 1252, "Zo\xeb\n", 2, 0, 4, 0},
      {"short writes converted", false, CP_UTF8, "Zo\xeb\n", 2, 0, 4, 0},
      {"short console writes", true, 1252, "Zo\xeb\n", 2, 0, 4, 0},
      {"a failed write", false, 1252, "Zo\xeb\n", SIZE_MAX, 1, 0,
       ERROR_NO_DATA},
      {"a failed write of a long name", false, 1252, "Zo\xeb", SIZE_MAX, 1, 0,
       ERROR_NO_DATA},
      {"a failed console write", true, 1252, "Zo\xeb\n", SIZE_MAX, 1, 0,
       ERROR_NO_DATA},
      {"a failed write after a short one", false, 1252, "Zo\xeb\n", 1, 2, 0,
       ERROR_NO_DATA},
      // The pieces written before the failure are reported as written.
      {"a failed second piece", false, 1252, big, SIZE_MAX, 2, kPiece,
       ERROR_NO_DATA},
  };
  for (const auto& c : cases) {
    FakeHandle handle(c.console);
    handle.most_per_write = c.most_per_write;
    handle.failing_write = c.failing_write;
    const CodePages pages{.answers = 1252, .written = c.written};
    const auto sink = sink_on(handle, pages);
    const IoResult put = sink->write(c.text.data(), c.text.size());
    EXPECT_EQ(put.bytes, c.bytes) << "for " << c.what;
    EXPECT_EQ(put.error, c.error) << "for " << c.what;
    if (c.error == 0 && !c.console) {
      EXPECT_EQ(handle.file_text(),
                c.written == 1252 ? "Zo\xeb\r\n" : "Zo\xc3\xab\r\n")
          << "for " << c.what;
    }
  }
}

}  // namespace
}  // namespace quillora
