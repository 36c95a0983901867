#include "console/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "conversation/dialogue.h"
#include "support/memory_streams.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// Gives one line per read, like a person typing, and records what was on
// the screen each time the program waited.
class TypingSource : public ByteSource {
 public:
  TypingSource(std::vector<std::string> lines, const StringSink& screen)
      : lines_(std::move(lines)), screen_(screen) {}
  IoResult read(char* buffer, std::size_t size) override {
    screens_.push_back(screen_.text());
    if (next_ == lines_.size()) return {0, 0};
    const std::string& line = lines_[next_++];
    const std::size_t count = std::min(size, line.size());
    line.copy(buffer, count);
    return {count, 0};
  }
  const std::vector<std::string>& screens() const { return screens_; }

 private:
  std::vector<std::string> lines_;
  const StringSink& screen_;
  std::size_t next_ = 0;
  std::vector<std::string> screens_;
};

TEST(Console, EveryPromptIsVisibleBeforeWaitingForItsAnswer) {
  StringSink screen;
  StringSink errors;
  TypingSource typing({"Lena\r", "\n70\n", "j\n", "e\n"}, screen);
  Charset utf8;
  Console console(typing, screen, errors, utf8);
  EXPECT_EQ(run_dialogue(console), 0);

  const std::string named = asked_weight("Lena");
  const std::string weighed = opening("Lena", "70") + kMenu;
  const std::vector<std::string> expected = {
      kBanner + kNamePrompt, named, weighed,
      weighed + "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" + kContinue};
  EXPECT_EQ(typing.screens(), expected);
}

TEST(Console, AScriptedSessionIsWrittenInFewWrites) {
  std::string input = "Lena\n70\n";
  for (int pass = 0; pass < 100; ++pass) input += "j\nc\n";
  input += "j\ne\n";
  StringSource source(input);
  StringSink output;
  EXPECT_EQ(converse(source, output).status, 0);
  // One write before the first read, then one per full buffer and one at
  // the end: not one per prompt.
  EXPECT_LE(output.writes(),
            2 + (output.text().size() / OutputBuffer::kCapacity));
}

TEST(Console, AFailedWriteEndsTheRunWithItsReason) {
  StringSource source("Lena\n70\nj\ne\n");
  StringSink full(ENOSPC);
  const Transcript run = converse(source, full);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "quillora: write error: No space left on device\n");
}

TEST(Console, AFailedReadIsNamedNotTakenForTheEnd) {
  FailingSource source(EISDIR);
  StringSink output;
  const Transcript run = converse(source, output);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + kNamePrompt);
  EXPECT_EQ(run.errors,
            "quillora: cannot read the answer to the name question: Is a "
            "directory\n");
}

TEST(Console, RunningOutOfMemoryIsAFailureStop) {
  class GreedySource : public ByteSource {
    IoResult read(char* /*buffer*/, std::size_t /*size*/) override {
      throw std::bad_alloc();
    }
  } source;
  StringSink output;
  const Transcript run = converse(source, output);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + kNamePrompt);
  EXPECT_EQ(run.errors, "quillora: out of memory\n");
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
      {"\u00e9", R"("\xc3\xa9")"},
      {std::string(41, '7'), "\"" + std::string(40, '7') + "\"... (41 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quote(c.answer), c.quoted) << "for " << c.answer;
  }
}

}  // namespace
}  // namespace quillora
