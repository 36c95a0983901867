#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "conversation/dialogue.h"
#include "support/charset_cases.h"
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

// Gives its input, then fails the next read the way `cause` says: with
// the end of input, with the error `error`, or by running out of memory.
class FailingSource : public ByteSource {
 public:
  enum class Cause : std::uint8_t { kEnd, kError, kMemory };
  FailingSource(std::string input, Cause cause, int error = 0)
      : input_(std::move(input)), cause_(cause), error_(error) {}
  IoResult read(char* buffer, std::size_t size) override {
    if (input_.empty()) {
      if (cause_ == Cause::kMemory) throw std::bad_alloc();
      return {0, cause_ == Cause::kError ? error_ : 0};
    }
    const std::size_t count = input_.copy(buffer, size);
    input_.erase(0, count);
    return {count, 0};
  }

 private:
  std::string input_;
  Cause cause_;
  int error_;
};

// Whatever fails at whichever question, the run delivers what was said,
// says nothing after it, reports the cause and the question in one line on
// the error stream (on a line of its own when the two streams share a
// terminal and the output stopped after a prompt), and ends with status 1.
// A read that fails inside a line used to give the part read as the answer,
// with the failure blamed on the next question.
TEST(Console, AFailureAtAnyQuestionIsReportedInOneLineAfterWhatWasSaid) {
  using Cause = FailingSource::Cause;
  const struct {
    std::string question;
    std::string answered;  // the input before it
    std::string said;      // the output before its answer
  } questions[] = {
      {"the name question", "", kBanner + kNamePrompt},
      {"the weight question", "Lena\n", asked_weight("Lena")},
      {"the menu question", "Lena\n70\n", opening("Lena", "70") + kMenu},
      {"the continue question", "Lena\n70\nq\n",
       opening("Lena", "70") + kMenu + kQuit + kContinue},
  };
  const struct {
    const char* what;
    Cause cause;
    int error;
    std::string typed;   // after the answers, before the failure
    std::string report;  // before the question's name
  } causes[] = {
      {"the end of input", Cause::kEnd, 0, "", "end of input at "},
      {"a read error inside a line", Cause::kError, ECONNRESET, "7",
       "cannot read the answer to "},
      {"a read error", Cause::kError, EISDIR, "", "cannot read the answer to "},
      {"memory running out", Cause::kMemory, 0, "", "out of memory at "},
  };
  for (const auto& q : questions) {
    for (const auto& c : causes) {
      for (const bool same_terminal : {false, true}) {
        FailingSource source(q.answered + c.typed, c.cause, c.error);
        StringSink output;
        const Transcript run = converse(source, output, same_terminal);
        std::string report = "quillora: " + c.report + q.question;
        if (c.cause == Cause::kError) {
          report += std::string(": ") + error_text(c.error);
        }
        const bool after_prompt = same_terminal && !q.said.ends_with('\n');
        const std::string row = std::string(c.what) + " at " + q.question +
                                (same_terminal ? " on one terminal" : "");
        EXPECT_EQ(run.output, q.said) << "for " << row;
        EXPECT_EQ(run.errors, (after_prompt ? "\n" : "") + report + "\n")
            << "for " << row;
        EXPECT_EQ(run.status, 1) << "for " << row;
      }
    }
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

// An answer and its text say whether they are all of the line, so that no
// question takes the start of an answer for the whole of it.
TEST(Console, AnAnswerAndItsTextSayWhetherTheyAreWhole) {
  // More characters than are decoded at a time.
  const std::string long_name(5000, '\xe9');
  const struct {
    const char* charset;  // nullptr for UTF-8
    std::string line;
    std::size_t keep_bytes;
    std::size_t characters;
    bool bytes_whole;
    bool text_whole;
  } cases[] = {
      {nullptr, "mars", 4, SIZE_MAX, true, true},
      {nullptr, "mars", 3, SIZE_MAX, false, false},
      {nullptr, "mars", SIZE_MAX, 1, true, true},  // nothing to decode
      {"CP1252", "ma", 4, SIZE_MAX, true, true},
      {"CP1252", "mars", 3, SIZE_MAX, false, false},
      {"CP1252", long_name, SIZE_MAX, 51, true, false},
      {"CP1252", long_name, SIZE_MAX, SIZE_MAX, true, true},
  };
  for (const auto& c : cases) {
    const std::string row = ::testing::PrintToString(c.line.substr(0, 8)) +
                            " in " + (c.charset ? c.charset : "UTF-8");
    StringSource input(c.line + "\n");
    StringSink output;
    StringSink errors;
    std::optional<Charset> charset =
        c.charset ? testing::charset_called(c.charset) : Charset();
    ASSERT_TRUE(charset) << "for " << row;
    Console console(input, output, errors, *charset);
    const Answer answer = console.ask({"? "}, "the question", c.keep_bytes);
    EXPECT_EQ(answer.whole, c.bytes_whole) << "for " << row;
    std::string utf8;
    for (const char byte : answer.bytes) {
      utf8 += c.charset == nullptr || static_cast<unsigned char>(byte) < 0x80
                  ? std::string(1, byte)
                  : "\u00e9";
    }
    const Charset::Decoded text = console.text(answer, c.characters);
    EXPECT_EQ(text.whole, c.text_whole) << "for " << row;
    EXPECT_TRUE(utf8.starts_with(text.text)) << "for " << row;
    // Decoded to the end on demand.
    EXPECT_EQ(console.text(answer).text, utf8) << "for " << row;
  }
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
      {{"x\ry\r"}, {first}},
      {{"x\ny"}, {first, second}},  // y may go on: it is waited for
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

// Takes the first `room` bytes written to it, and fails there with EIO.
class FillingSink : public ByteSink {
 public:
  explicit FillingSink(std::size_t room) : room_(room) {}
  IoResult write(const char* data, std::size_t size) override {
    const std::size_t count = std::min(size, room_ - text_.size());
    text_.append(data, count);
    return {count, count < size ? EIO : 0};
  }
  const std::string& text() const { return text_; }

 private:
  std::size_t room_;
  std::string text_;
};

// On a terminal that shows both streams, a report starts with a line feed
// only when the last byte that reached the screen was not one: none before
// any output, and after a write that stopped part-way, by the last byte that
// it wrote, not by the last one it was given.
TEST(Console, AReportOnOneTerminalStartsALineOnlyAfterPartOfOne) {
  const std::string write_error =
      std::string("quillora: write error: ") + error_text(EIO) + "\n";
  const struct {
    const char* what;
    std::size_t room;
    std::string shown;
    std::string errors;
  } cases[] = {
      {"a write error before any output", 0, "", write_error},
      {"a write error after a line", 5, "said\n", write_error},
      {"a write error inside a line", 7, "said\nna", "\n" + write_error},
      {"the end of input after a prompt", SIZE_MAX, "said\nname? ",
       "\nquillora: end of input at the name question\n"},
  };
  for (const auto& c : cases) {
    StringSource input("");
    FillingSink screen(c.room);
    StringSink errors;
    Charset utf8;
    Console console(input, screen, errors, utf8, /*same_terminal=*/true);
    console.say({"said"});
    EXPECT_THROW((void)console.ask({"name? "}, "the name question"),
                 FailureStop)
        << "for " << c.what;
    EXPECT_EQ(screen.text(), c.shown) << "for " << c.what;
    EXPECT_EQ(errors.text(), c.errors) << "for " << c.what;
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
      // The rest of a line must not pass for an answer; the one after
      // it must be read first.
      {"a read error inside a line", "Le", EIO, 0, false, ask_name,
       "said\nname? ",
       std::string("quillora: cannot read the answer to the name question: ") +
           error_text(EIO) + "\n"},
      // Only a buffer that cannot grow is memory running out.
      {"a read that failed for want of memory", "", ENOMEM, 0, false, ask_name,
       "said\nname? ",
       std::string("quillora: cannot read the answer to the name question: ") +
           error_text(ENOMEM) + "\n"},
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
       std::string("quillora: write error: ") + error_text(ENOSPC) + "\n"},
      {"a write error before a read", "", EIO, EPIPE, false, ask_name, "",
       std::string("quillora: write error: ") + error_text(EPIPE) + "\n"},

      {"a stop with its cause", "", 0, 0, false,
       [](Console& console) { console.stop({"the cause ", "in pieces"}); },
       "said\n", "quillora: the cause in pieces\n"},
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

}  // namespace
}  // namespace quillora
