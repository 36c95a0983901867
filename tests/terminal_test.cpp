// The program on a real (pseudo-)terminal: every prompt must be on the screen
// before the program waits for its answer. Each step waits for the screen to
// show what it should, with a time limit, so a missing flush fails the test
// instead of hanging it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/pseudo_terminal.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
#if !QUILLORA_HAVE_FORKPTY
    GTEST_SKIP() << "needs forkpty from <pty.h> to run the program on a "
                    "pseudo-terminal";
#endif
  }
};

TEST_F(Terminal, EveryPromptIsOnTheScreenBeforeTheProgramWaits) {
  PseudoTerminal terminal(TerminalMode::kNoEcho);
  std::string expected = kBanner + kNamePrompt;
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("Lena\n");
  expected += "Lena , that's a nice name !! \n\n" + weight_prompt("Lena");
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("70\n");
  expected += "So you weigh 70Kg , that's nice \n\n" + kMenu;
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("j\n");
  expected += "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" + kContinue;
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("e\n");
  expected += kThanks;
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(terminal.screen(), expected);
}

// A program that sends "Lena\r" and then waits for the next prompt must get
// it: the CR alone ends the answer.
TEST_F(Terminal, ALoneCarriageReturnEndsTheAnswerAtOnce) {
  PseudoTerminal terminal(TerminalMode::kRaw);
  std::string expected = kBanner + kNamePrompt;
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("Lena\r");
  expected += "Lena , that's a nice name !! \n\n" + weight_prompt("Lena");
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("\n70\r\n");  // the LF completes the earlier CR LF
  expected += "So you weigh 70Kg , that's nice \n\n" + kMenu;
  ASSERT_TRUE(terminal.shows(expected)) << terminal.screen();
  terminal.type("e\re\r");
  expected += earth("70") + kContinue + kThanks;
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(terminal.screen(), expected);
}

// After a prompt that ends in a space, such as the menu's, the report used to
// follow on the same line, as if it were part of the prompt.
TEST_F(Terminal, EndOfFileKeyAtAQuestionIsTheFailureStopOnALineOfItsOwn) {
  const struct {
    std::string typed;  // the answers before the end-of-file key
    std::string asked;
    std::string report;
  } cases[] = {
      {"", kBanner + kNamePrompt,
       "quillora: end of input at the name question\n"},
      {"Lena\n70\n", opening("Lena", "70") + kMenu,
       "\nquillora: end of input at the menu question\n"},
  };
  for (const auto& c : cases) {
    PseudoTerminal terminal(TerminalMode::kNoEcho);
    // Typed only once the program has set the terminal up.
    ASSERT_TRUE(terminal.shows(kBanner + kNamePrompt)) << terminal.screen();
    terminal.type(c.typed);
    ASSERT_TRUE(terminal.shows(c.asked)) << terminal.screen();
    terminal.type("\x04");  // Ctrl-D
    EXPECT_EQ(terminal.exit_status(), 1) << "after " << c.typed;
    EXPECT_EQ(terminal.screen(), c.asked + c.report) << "after " << c.typed;
  }
}

// A terminal that went away in the middle of an answer used to give the part
// typed as the answer. A read that waits when the terminal goes away fails
// with EIO; one made after it finds the end of input.
TEST_F(Terminal, ATerminalGoneInTheMiddleOfAnAnswerIsAReadError) {
  char errors_path[] = "/tmp/quillora-test-XXXXXX";
  const int errors_fd = mkstemp(errors_path);
  ASSERT_GE(errors_fd, 0);
  close(errors_fd);
  int status = 0;
  {
    PseudoTerminal terminal(TerminalMode::kRaw, errors_path);
    ASSERT_TRUE(terminal.shows(kBanner + kNamePrompt)) << terminal.screen();
    terminal.type("Lena\n7");  // read at once: the 7 before the weight prompt
    ASSERT_TRUE(terminal.shows(kBanner + kNamePrompt +
                               "Lena , that's a nice name !! \n\n" +
                               weight_prompt("Lena")))
        << terminal.screen();
    if (!terminal.wait_until_asleep()) {
      GTEST_SKIP() << "/proc does not show the program waiting to read";
    }
    terminal.hang_up();
    status = terminal.exit_status();
  }
  std::ifstream file(errors_path);
  const std::string errors((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  std::remove(errors_path);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors,
            "quillora: cannot read the answer to the weight question: "
            "Input/output error\n");
}

}  // namespace
}  // namespace quillora
