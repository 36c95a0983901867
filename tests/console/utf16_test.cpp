#include "console/utf16.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/memory_streams.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace std::string_literals;

// What each read of `reads` gives, as bytes, or nothing for the end of the
// input; reading stops there.
std::vector<std::optional<std::string>> typed_bytes(
    const std::vector<std::u16string>& reads) {
  ConsoleTyping typing;
  std::vector<std::optional<std::string>> given;
  for (const std::u16string& read : reads) {
    std::string out(ConsoleTyping::most_bytes(read.size()), '\0');
    const std::optional<std::size_t> size = typing.to_bytes(read, out.data());
    if (!size) {
      given.emplace_back(std::nullopt);
      break;
    }
    given.emplace_back(out.substr(0, *size));
  }
  return given;
}

// Windows' console gives a line as UTF-16 and its end as CR LF: the bytes
// are the line's UTF-8, and a line that is only Ctrl-Z is the end, which
// wine's console cannot type (it swallows Ctrl-Z).
TEST(ConsoleTyping, GivesTheUtf8OfEachReadAndEndsAtALineOfCtrlZ) {
  using Reads = std::vector<std::u16string>;
  using Given = std::vector<std::optional<std::string>>;
  const struct {
    Reads reads;
    Given given;
  } cases[] = {
      {{u"Lena\r\n"}, {"Lena\r\n"}},
      {{u"Zo\u00eb\r\n"}, {"Zo\xc3\xab\r\n"}},
      {{u"\U0001F680\r\n"}, {"\xf0\x9f\x9a\x80\r\n"}},
      // A pair that two reads cut in two is still one character.
      {{u"a\xd83d", u"\xde80\r\n"}, {"a", "\xf0\x9f\x9a\x80\r\n"}},
      // Halves of no pair are kept, three bytes each.
      {{u"\xd83d", u"x\r\n"}, {"", "\xed\xa0\xbdx\r\n"}},
      {{u"\xde80\r\n"}, {"\xed\xba\x80\r\n"}},
      {{u"\xd83d\xd83d\r\n"}, {"\xed\xa0\xbd\xed\xa0\xbd\r\n"}},
      // Ctrl-Z and Enter.
      {{u"\x1a\r\n", u"never read\r\n"}, {std::nullopt}},
      {{u"Lena\r\n", u"\x1a\r\n"}, {"Lena\r\n", std::nullopt}},
      {{u"Lena\r\n\x1a\r\n"}, {"Lena\r\n\x1a\r\n"}},  // typed ahead: data
      // Ctrl-Z anywhere else in a line is a character like any other.
      {{u"a\x1a\r\n"}, {"a\x1a\r\n"}},
      {{u"\x1a"
        u"a\r\n"},
       {"\x1a"
        "a\r\n"}},
      {{u"ab", u"\x1a\r\n"}, {"ab", "\x1a\r\n"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typed_bytes(c.reads), c.given)
        << "for " << ::testing::PrintToString(c.reads.size()) << " reads";
  }
}

// Gives what a console's reads give, one read at a time, as its bytes: the
// console's side of reading answers, without the console.
class ConsoleReads : public ByteSource {
 public:
  explicit ConsoleReads(std::vector<std::u16string> reads)
      : reads_(std::move(reads)) {}
  IoResult read(char* buffer, std::size_t size) override {
    if (next_ == reads_.size()) return {};
    const std::u16string& units = reads_[next_++];
    EXPECT_GE(size, ConsoleTyping::most_bytes(units.size()));
    const std::optional<std::size_t> bytes = typing_.to_bytes(units, buffer);
    return {.bytes = bytes.value_or(0)};
  }

 private:
  std::vector<std::u16string> reads_;
  std::size_t next_ = 0;
  ConsoleTyping typing_;
};

// Ctrl-Z then Enter at a Windows console ends the run as Ctrl-D does on a
// POSIX terminal: at the question it answers, with its report.
TEST(ConsoleTyping, CtrlZThenEnterEndsTheRunAsTheEndOfInputDoes) {
  ConsoleReads reads({u"Lena\r\n", u"\x1a\r\n", u"70\r\n"});
  testing::StringSink output;
  const testing::Transcript run = testing::converse(reads, output);
  EXPECT_EQ(run.output, testing::asked_weight("Lena"));
  EXPECT_EQ(run.errors, "quillora: end of input at the weight question\n");
  EXPECT_EQ(run.status, 1);
}

std::u16string units_of(std::string_view bytes) {
  std::array<char16_t, 64> out;
  return {out.data(), console_units(bytes, out)};
}

TEST(ConsoleUnits, WritesUtf16WithHalvesAsTypedAndOtherInvalidBytesReplaced) {
  const struct {
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {"Lena\n", u"Lena\n"},
      {"Zo\xc3\xab", u"Zo\u00eb"},
      {"\xf0\x9f\x9a\x80", u"\U0001F680"},
      {"\xed\xa0\xbd", u"\xd83d"},  // half of a pair, as typed
      {"\xed\xba\x80", u"\xde80"},
      {"\xff", u"\xfffd"},
      {"\xe2\x82", u"\xfffd\xfffd"},  // a character cut short
      {"\xc0\xaf", u"\xfffd\xfffd"},  // an overlong '/'
      {"\xed\xa0", u"\xfffd\xfffd"},
      {"a\0b"s, u"a\0b"s},  // NUL is a character, not an invalid byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(units_of(c.bytes), c.units)
        << "for " << ::testing::PrintToString(c.bytes);
  }
}

// What is typed at a console comes back on it as it was typed, halves of no
// pair included.
TEST(ConsoleUnits, WritesBackWhatWasTyped) {
  for (const std::u16string typed :
       {u"Lena", u"Zo\u00eb \u5f20\u4f1f", u"\U0001F680\U0001F680", u"\xd83d",
        u"\xde80x", u"\xdbff\xdbff\xdfff"}) {
    const std::vector<std::optional<std::string>> bytes =
        typed_bytes({typed + u"\r\n"});
    ASSERT_TRUE(bytes[0].has_value());
    const std::string line = bytes[0]->substr(0, bytes[0]->size() - 2);
    EXPECT_EQ(units_of(line), typed)
        << "for " << ::testing::PrintToString(line);
  }
}

TEST(ConsoleUnits, StopsBeforeACharacterThatDoesNotFit) {
  const struct {
    std::string bytes;
    std::size_t room;
    std::u16string units;
  } cases[] = {
      {"abc", 2, u"ab"},
      {"a\xf0\x9f\x9a\x80", 2, u"a"},
      {"a\xf0\x9f\x9a\x80", 3, u"a\U0001F680"},
  };
  for (const auto& c : cases) {
    std::vector<char16_t> out(c.room);
    const std::size_t units = console_units(c.bytes, out);
    EXPECT_EQ(std::u16string(out.data(), units), c.units)
        << "for " << ::testing::PrintToString(c.bytes) << " in " << c.room;
  }
}

// A long text is converted in pieces: each must end where a character does,
// as console_units reads them, or a character cut in two becomes two.
TEST(ConsoleUnits, PiecesEndWhereACharacterEnds) {
  const struct {
    std::string bytes;
    std::size_t most;
    std::size_t end;
  } cases[] = {
      {"abcdef", 4, 4},
      {"abc", 4, 3},                         // all of it
      {"a\xf0\x9f\x9a\x80", 4, 1},           // inside a pair
      {"\xf0\x9f\x9a\x80\x80", 4, 4},        // after it, at a stray byte
      {"ab\xf0\x9f\x9a\x80\x80\x80", 7, 7},  // between two stray bytes
      {"abc\xf0\x9f\x9a", 5, 5},             // a pair cut short: bytes alone
      {"abc\xe4\xb8\xad", 5, 3},             // inside a character of three
      {"abc\xed\xa0\xbd", 5, 3},             // inside an encoded half
      {"abcd\x80\x80\x80\x80\x80", 6, 6},    // stray bytes, each alone
      {"abc\xc3\xa9"
       "d",
       5, 5},  // between two characters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(character_end(c.bytes, c.most), c.end)
        << "for " << ::testing::PrintToString(c.bytes) << " at most " << c.most;
  }
}

}  // namespace
}  // namespace quillora
