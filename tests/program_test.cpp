// End-to-end tests: the built program, bytes in, bytes out, exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

TEST(Program, LenaWeighs70AndLeavesFromTheMenu) {
  const ProgramRun run = run_program("Lena\n70\nj\nc\nma\ne\n");
  EXPECT_EQ(run.output,
            opening("Lena", "70") + kMenu +
                "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" + kContinue +
                kMenu +
                " Hey Lena , you weigh 25.900000000000002 marshian on Mars !! "
                "\n\n" +
                kContinue + kThanks);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

// The failure stop through the real streams: which weights are refused is
// for the reader's tests, the exact reports for the dialogue's.
TEST(Program, ARefusedWeightEndsTheRunWithItsReason) {
  const ProgramRun run = run_program("Lena\n70.5\nj\ne\n");
  EXPECT_EQ(run.output, asked_weight("Lena"));
  EXPECT_EQ(run.errors,
            "quillora: the weight must be a whole number of kilograms, not "
            "\"70.5\"\n");
  EXPECT_EQ(run.status, 1);
}

// A menu answer was held whole, however long: `cat /dev/zero` at the menu
// grew the program by hundreds of megabytes a second.
TEST(Program, AMenuAnswerOfAnyLengthIsReadInTheSameMemory) {
  // The input is written to its file piece by piece: a peak resident size
  // counts the test's own memory too, from before the program starts.
  const auto run_with_menu_answer = [](std::size_t bytes) {
    char path[] = "/tmp/quillora-test-XXXXXX";
    const int fd = mkstemp(path);
    const std::string piece(1 << 20, 'x');
    bool written = fd >= 0 && write(fd, "Lena\n70\n", 8) == 8;
    for (std::size_t left = bytes; written && left > 0;) {
      const std::size_t size = std::min(left, piece.size());
      written = write(fd, piece.data(), size) == static_cast<ssize_t>(size);
      left -= size;
    }
    written = written && write(fd, "\ne\n", 3) == 3;
    close(fd);
    EXPECT_TRUE(written) << "cannot write " << path;
    ProgramSetup setup;
    setup.input_path = path;
    const ProgramRun run = run_program("", setup);
    std::remove(path);
    return run;
  };
  const ProgramRun short_answer = run_with_menu_answer(1);
  const ProgramRun long_answer = run_with_menu_answer(std::size_t{32} << 20);
  const std::string expected =
      opening("Lena", "70") + kMenu + kBlackHole + kContinue + kThanks;
  EXPECT_EQ(short_answer.output, expected);
  EXPECT_EQ(long_answer.output, expected);
  EXPECT_EQ(long_answer.status, 0);
  // Held whole, the answer would add at least its 32 MiB.
  EXPECT_LT(long_answer.peak_rss_kib - short_answer.peak_rss_kib, 4096)
      << short_answer.peak_rss_kib << " KiB for one byte, "
      << long_answer.peak_rss_kib << " KiB for 32 MiB";
}

// Output that cannot be written is never reported as success: not the
// dialogue's, nor the answer to an option (as GNU tools do for
// `--help > /dev/full`).
TEST(Program, AFullDiskEndsTheRunWithTheWriteError) {
  if (access("/dev/full", W_OK) != 0) {
    GTEST_SKIP() << "this system has no /dev/full, a device that is always "
                    "full";
  }
  const std::vector<std::vector<std::string>> argument_lists = {
      {}, {"--help"}, {"--version"}};
  for (const auto& arguments : argument_lists) {
    ProgramSetup full;
    full.output_path = "/dev/full";
    full.arguments = arguments;
    const ProgramRun run = run_program("Lena\n70\nj\ne\n", full);
    const std::string row = ::testing::PrintToString(arguments);
    EXPECT_EQ(run.status, 1) << "for " << row;
    EXPECT_EQ(run.errors, "quillora: write error: No space left on device\n")
        << "for " << row;
  }
}

// A closed pipe ends the run through SIGPIPE, as for any filter; a parent
// that ignores the signal gets the write error and status 1 instead.
TEST(Program, AClosedPipeEndsTheRunAsTheSignalActionSays) {
  std::string input = "Lena\n70\n";
  for (int pass = 0; pass < 10'000; ++pass) input += "j\nc\n";
  const struct {
    const char* what;
    bool ignore_sigpipe;
    int status;
    std::string errors;
  } cases[] = {
      {"the default action", false, 128 + SIGPIPE, ""},
      {"SIGPIPE ignored", true, 1, "quillora: write error: Broken pipe\n"},
  };
  for (const auto& c : cases) {
    ProgramSetup setup;
    setup.ignore_sigpipe = c.ignore_sigpipe;
    const PipedRun run = run_program_into_pipe(input, 10, setup);
    EXPECT_EQ(run.received, " \n $$$$$$$") << "with " << c.what;
    EXPECT_EQ(run.status, c.status) << "with " << c.what;
    EXPECT_EQ(run.errors, c.errors) << "with " << c.what;
  }
}

// A parent may hand over descriptors it made non-blocking; the program still
// waits for its answers and for room to write.
TEST(Program, NonBlockingStreamsAreWaitedFor) {
  // Enough passes to fill the output pipe while nobody reads it.
  std::string input = "Lena\n70\n";
  std::string expected = opening("Lena", "70");
  for (int pass = 0; pass < 200; ++pass) {
    input += "q\nc\n";
    expected += kMenu + kQuit + kContinue;
  }
  input += "q\ne\n";
  expected += kMenu + kQuit + kContinue + kThanks;
  const PipedRun run = run_program_through_nonblocking_pipes(
      input, std::chrono::milliseconds(300));
  EXPECT_EQ(run.received, expected);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Program, AnUnreadableInputIsNamedNotTakenForTheEnd) {
  const struct {
    const char* what;
    std::string input_path;
    bool close_input;
    std::string error;
  } cases[] = {
      {"a directory", "/", false,
       "quillora: cannot read the answer to the name question: Is a "
       "directory\n"},
      {"a closed descriptor", "", true,
       "quillora: cannot read the answer to the name question: Bad file "
       "descriptor\n"},
  };
  for (const auto& c : cases) {
    ProgramSetup setup;
    setup.input_path = c.input_path;
    setup.close_input = c.close_input;
    const ProgramRun run = run_program("", setup);
    EXPECT_EQ(run.output, kBanner + kNamePrompt) << "for " << c.what;
    EXPECT_EQ(run.errors, c.error) << "for " << c.what;
    EXPECT_EQ(run.status, 1) << "for " << c.what;
  }
}

// The options are answered without the dialogue and without reading input;
// which answer each argument gets is for the command line's own tests.
TEST(Program, AnswersItsOptionsAndRefusesOtherArguments) {
  const struct {
    std::vector<std::string> arguments;
    std::string output_start;
    std::string errors;
    int status;
  } cases[] = {
      {{"--help"}, "Usage: quillora [--help | --version]\n", "", 0},
      {{"--version"}, "quillora " QUILLORA_VERSION "\n", "", 0},
      {{"--planet=mars"},
       "",
       "quillora: unknown argument \"--planet=mars\"; try quillora --help\n",
       2},
      {{"--"},
       opening("Lena", "70") + kMenu + earth("70") + kContinue + kThanks,
       "",
       0},
  };
  for (const auto& c : cases) {
    ProgramSetup setup;
    setup.arguments = c.arguments;
    const ProgramRun run = run_program("Lena\n70\ne\ne\n", setup);
    EXPECT_TRUE(run.output.starts_with(c.output_start))
        << "for " << c.arguments[0];
    EXPECT_EQ(run.output.empty(), c.output_start.empty())
        << "for " << c.arguments[0];
    EXPECT_EQ(run.errors, c.errors) << "for " << c.arguments[0];
    EXPECT_EQ(run.status, c.status) << "for " << c.arguments[0];
  }
}

}  // namespace
}  // namespace quillora
