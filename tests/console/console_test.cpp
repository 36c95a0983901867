#include "console/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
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

// A read that failed in the middle of a line used to give the part read as
// the answer, and the failure was blamed on the next question.
TEST(Console, AFailedReadIsNamedNotTakenForTheEnd) {
  const std::string asked_weight = kBanner + kNamePrompt +
                                   "Lena , that's a nice name !! \n\n" +
                                   weight_prompt("Lena");
  const struct {
    std::string input;  // before the read that fails
    int error;
    std::string output;
    std::string report;
  } cases[] = {
      {"", EISDIR, kBanner + kNamePrompt,
       "quillora: cannot read the answer to the name question: Is a "
       "directory\n"},
      {"Lena\n7", ECONNRESET, asked_weight,
       "quillora: cannot read the answer to the weight question: Connection "
       "reset by peer\n"},
      {"Lena\n70\nj", EIO, opening("Lena", "70") + kMenu,
       "quillora: cannot read the answer to the menu question: Input/output "
       "error\n"},
  };
  for (const auto& c : cases) {
    StringSource source(c.input, 1 << 16, c.error);
    StringSink output;
    const Transcript run = converse(source, output);
    EXPECT_EQ(run.status, 1) << "for " << c.input;
    EXPECT_EQ(run.output, c.output) << "for " << c.input;
    EXPECT_EQ(run.errors, c.report) << "for " << c.input;
  }
}

TEST(Console, RunningOutOfMemoryNamesTheQuestion) {
  // Gives its input, then runs out of memory.
  class GreedySource : public ByteSource {
   public:
    explicit GreedySource(std::string input) : input_(std::move(input)) {}
    IoResult read(char* buffer, std::size_t size) override {
      if (input_.empty()) throw std::bad_alloc();
      const std::size_t count = input_.copy(buffer, size);
      input_.erase(0, count);
      return {count, 0};
    }

   private:
    std::string input_;
  };
  const struct {
    std::string input;
    std::string output;
    std::string question;
  } cases[] = {
      {"", kBanner + kNamePrompt, "name"},
      {"Lena\n",
       kBanner + kNamePrompt + "Lena , that's a nice name !! \n\n" +
           weight_prompt("Lena"),
       "weight"},
      {"Lena\n70\n", opening("Lena", "70") + kMenu, "menu"},
      {"Lena\n70\nq\n", opening("Lena", "70") + kMenu + kQuit + kContinue,
       "continue"},
  };
  for (const auto& c : cases) {
    GreedySource source(c.input);
    StringSink output;
    const Transcript run = converse(source, output);
    EXPECT_EQ(run.status, 1) << "for " << c.input;
    EXPECT_EQ(run.output, c.output) << "for " << c.input;
    EXPECT_EQ(run.errors,
              "quillora: out of memory at the " + c.question + " question\n")
        << "for " << c.input;
  }
}

// On a terminal, Ctrl-D at the menu put the report right after the prompt's
// final space, as if it were part of the prompt.
TEST(Console, AReportOnTheOutputsScreenStartsOnALineOfItsOwn) {
  const struct {
    std::string input;
    bool same_terminal;
    std::string report;
  } cases[] = {
      {"", true, "quillora: end of input at the name question\n"},
      {"Lena\n70\n", true, "\nquillora: end of input at the menu question\n"},
      {"Lena\n70\n", false, "quillora: end of input at the menu question\n"},
      {"Lena\n70\nq\n", true,
       "quillora: end of input at the continue question\n"},
  };
  for (const auto& c : cases) {
    StringSource source(c.input);
    StringSink output;
    const Transcript run = converse(source, output, c.same_terminal);
    EXPECT_EQ(run.errors, c.report)
        << "for " << c.input << (c.same_terminal ? " on one terminal" : "");
  }
}

// Menu and continue answers of any length used to be held whole, so a long
// enough one ran out of memory instead of getting its message.
TEST(Console, AnswersOnlyTheirStartCanMatterForTakeConstantMemory) {
  const std::string huge(16 << 20, 'm');
  StringSource source("Lena\n70\n" + huge + "\n" + huge + "\n");
  StringSink output;
  const Transcript run = converse(source, output);
  EXPECT_EQ(run.output,
            opening("Lena", "70") + kMenu + kBlackHole + kContinue + kAlien);
  EXPECT_EQ(run.status, 0);
  // Every read filled the room left in the first buffer: it never grew.
  EXPECT_LE(source.largest_request(), std::size_t{64} << 10);
}

// Output must be on the screen before a read that may wait, and a script's
// answers that are already there must cost no write of their own.
TEST(Console, FlushesBeforeAReadThatMayWaitAndOnlyThen) {
  const std::string first = "said\nfirst? ";
  const std::string second = first + "x!\nsecond? ";
  const struct {
    std::vector<std::string> typed;    // what each read gives
    std::vector<std::string> screens;  // at each read
  } cases[] = {
      {{"x\ny\n"}, {first}},
      {{"x\r\ny\n"}, {first}},
      {{"x\n", "y\n"}, {first, second}},
      {{"x\r", "\ny\n"}, {first, second}},
      {{"x\r\n", "y\n"}, {first, second}},
  };
  for (const auto& c : cases) {
    const std::string row = ::testing::PrintToString(c.typed);
    StringSink screen;
    StringSink errors;
    TypingSource typing(c.typed, screen);
    Charset utf8;
    Console console(typing, screen, errors, utf8);
    console.say({"said"});
    EXPECT_EQ(console.ask({"first? "}, "the first question").bytes, "x")
        << "for " << row;
    console.say({"x!"});
    EXPECT_EQ(console.ask({"second? "}, "the second question").bytes, "y")
        << "for " << row;
    EXPECT_EQ(typing.screens(), c.screens) << "for " << row;
    EXPECT_EQ(screen.writes(), c.screens.size()) << "for " << row;
    console.flush();
    EXPECT_EQ(screen.text(), second) << "for " << row;
  }
}

TEST(Console, TheFailureStopDeliversTheOutputThenReportsOneCause) {
  const auto ask_name = [](Console& console) {
    (void)console.ask({"name? "}, "the name question");
  };
  const struct {
    const char* what;
    std::string input;
    int read_error;
    int write_error;
    bool same_terminal;
    std::function<void(Console&)> act;  // after saying "said"
    std::string output;
    std::string report;
  } cases[] = {
      {"the end of input", "", 0, 0, false, ask_name, "said\nname? ",
       "quillora: end of input at the name question\n"},
      {"a read error", "", EIO, 0, false, ask_name, "said\nname? ",
       "quillora: cannot read the answer to the name question: Input/output "
       "error\n"},
      {"a read error inside a line", "Le", EIO, 0, false, ask_name,
       "said\nname? ",
       "quillora: cannot read the answer to the name question: Input/output "
       "error\n"},
      {"a read that ran out of memory", "", ENOMEM, 0, false, ask_name,
       "said\nname? ", "quillora: out of memory at the name question\n"},
      {"memory running out after a question", "Lena\n", 0, 0, false,
       [&](Console& console) {
         ask_name(console);
         console.stop_out_of_memory();
       },
       "said\nname? ", "quillora: out of memory at the name question\n"},
      {"memory running out before any question", "", 0, 0, false,
       [](Console& console) { console.stop_out_of_memory(); }, "said\n",
       "quillora: out of memory at start-up\n"},
      {"a write error", "", 0, ENOSPC, false,
       [](Console& console) { console.flush(); }, "",
       "quillora: write error: No space left on device\n"},
      {"a write error before a read", "", EIO, EPIPE, false, ask_name, "",
       "quillora: write error: Broken pipe\n"},
      {"a stop with its cause", "", 0, 0, false,
       [](Console& console) { console.stop({"the cause ", "in pieces"}); },
       "said\n", "quillora: the cause in pieces\n"},
      {"a stop after a prompt on one terminal", "", 0, 0, true, ask_name,
       "said\nname? ", "\nquillora: end of input at the name question\n"},
      {"a stop after a line on one terminal", "", 0, 0, true,
       [](Console& console) { console.stop({"the cause"}); }, "said\n",
       "quillora: the cause\n"},
  };
  for (const auto& c : cases) {
    StringSource input(c.input, 1 << 16, c.read_error);
    StringSink output(c.write_error);
    StringSink errors;
    Charset utf8;
    Console console(input, output, errors, utf8, c.same_terminal);
    bool stopped = false;
    try {
      console.say({"said"});
      c.act(console);
    } catch (const FailureStop&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped) << "for " << c.what;
    EXPECT_EQ(output.text(), c.output) << "for " << c.what;
    EXPECT_EQ(errors.text(), c.report) << "for " << c.what;
  }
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
      {"\x7f\x80~ ", R"("\x7f\x80~ ")"},
      {"\u00e9", R"("\xc3\xa9")"},
      {std::string(41, '7'), "\"" + std::string(40, '7') + "\"... (41 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quote(c.answer), c.quoted) << "for " << c.answer;
  }
}

}  // namespace
}  // namespace quillora
