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
  int status = 0;
  {
    PseudoTerminal terminal(TerminalMode::kRaw, errors_fd);
    close(errors_fd);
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

// Every pseudo-terminal is on one device (st_dev), so comparing that took
// two terminals for one, and a report sent to a second terminal began with a
// stray blank line.
TEST_F(Terminal, AReportOnAnotherTerminalStartsWithoutABlankLine) {
#if QUILLORA_HAVE_FORKPTY
  int errors_screen = -1;
  int errors_terminal = -1;
  ASSERT_EQ(
      openpty(&errors_screen, &errors_terminal, nullptr, nullptr, nullptr), 0);
  termios mode;
  tcgetattr(errors_terminal, &mode);
  cfmakeraw(&mode);
  tcsetattr(errors_terminal, TCSANOW, &mode);
  const std::string asked = opening("Lena", "70") + kMenu;
  {
    PseudoTerminal terminal(TerminalMode::kNoEcho, errors_terminal);
    close(errors_terminal);
    ASSERT_TRUE(terminal.shows(kBanner + kNamePrompt)) << terminal.screen();
    terminal.type("Lena\n70\n");
    ASSERT_TRUE(terminal.shows(asked)) << terminal.screen();
    terminal.type("\x04");  // Ctrl-D
    EXPECT_EQ(terminal.exit_status(), 1);
    EXPECT_EQ(terminal.screen(), asked);
  }
  // Once the program has closed it, the second terminal gives what it
  // showed, then EIO.
  std::string errors;
  char chunk[256];
  ssize_t got = 0;
  while ((got = read(errors_screen, chunk, sizeof chunk)) > 0) {
    errors.append(chunk, static_cast<std::size_t>(got));
  }
  close(errors_screen);
  EXPECT_EQ(errors, "quillora: end of input at the menu question\n");
#endif
}

}  // namespace
}  // namespace quillora
