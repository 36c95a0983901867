// The built program on a pseudo-terminal, for tests that type answers and
// read the screen. Each wait has a time limit, so a program that does not
// show what a test waits for fails the test instead of hanging it. Where
// forkpty is missing (QUILLORA_HAVE_FORKPTY is 0) nothing is started, and
// the tests skip.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#if QUILLORA_HAVE_FORKPTY
#include <pty.h>
#endif
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill is POSIX's
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "support/run_program.h"

namespace quillora::testing {

enum class TerminalMode : std::uint8_t {
  // As a terminal window starts: typed answers are echoed, and a line feed
  // is shown as CR LF. What the screen holds is what a user sees.
  kEcho,
  // No echo and no output processing: the screen holds the program's bytes
  // exactly.
  kNoEcho,
  // As kNoEcho, and CR passes through, and there is no end-of-file key.
  kRaw,
};

class PseudoTerminal {
 public:
  // Starts the program on a new terminal in `mode`. With `errors`, an open
  // descriptor, standard error goes there instead, and the program outlives
  // the terminal's hang-up to report it there.
  explicit PseudoTerminal(TerminalMode mode, int errors = -1) {
#if QUILLORA_HAVE_FORKPTY
    // Built before the fork: the child only sets up the terminal and execs.
    const ProgramCommand command = program_command(QUILLORA_PROGRAM);
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      if (errors >= 0) {
        if (dup2(errors, STDERR_FILENO) < 0) _exit(126);
        close(errors);
        signal(SIGHUP, SIG_IGN);
      }
      termios settings;
      tcgetattr(STDIN_FILENO, &settings);
      if (mode == TerminalMode::kRaw) {
        cfmakeraw(&settings);
      } else if (mode == TerminalMode::kNoEcho) {
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      }
      tcsetattr(STDIN_FILENO, TCSANOW, &settings);
      char utf8[] = "LC_ALL=C.UTF-8";
      char* const environment[] = {utf8, nullptr};
      execve(command.file, command.argv.data(), environment);
      _exit(127);
    }
#else
    (void)mode;
    (void)errors;
#endif
  }

  ~PseudoTerminal() {
    if (child_ > 0 && !exited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Waits until the screen holds at least as much as `expected`, then tells
  // whether it holds exactly that.
  bool shows(const std::string& expected) {
    while (screen_.size() < expected.size() && read_more()) {
    }
    return screen_ == expected;
  }

  // Not const: typing changes what the terminal holds.
  // NOLINTNEXTLINE(readability-make-member-function-const)
  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

  // Waits until the program sleeps, which after a prompt is in the read of
  // its answer. False where /proc cannot tell, or after ten seconds.
  bool wait_until_asleep() const {
    const std::string stat = "/proc/" + std::to_string(child_) + "/stat";
    for (int tries = 0; tries < 10'000; ++tries) {
      std::ifstream file(stat);
      std::string pid;
      std::string name;
      char state = 0;
      if (!(file >> pid >> name >> state)) return false;
      if (state == 'S') return true;
      usleep(1000);
    }
    return false;
  }

  // Closes the terminal, as a terminal window or an SSH connection does.
  void hang_up() {
    close(master_);
    master_ = -1;
  }

  // Reads the rest of the screen, then returns the exit status.
  int exit_status() {
    while (master_ >= 0 && read_more()) {
    }
    int status = 0;
    waitpid(child_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& screen() const { return screen_; }

 private:
  // Adds what the program writes next to the screen. False once the program
  // has closed the terminal or ten seconds pass without output.
  bool read_more() {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, 10'000) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) return false;  // EIO: the program's side is closed
    screen_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  pid_t child_ = -1;
  int master_ = -1;
  bool exited_ = false;
  std::string screen_;
};

}  // namespace quillora::testing
