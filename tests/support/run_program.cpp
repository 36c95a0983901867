#include "support/run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quillora::testing {
namespace {

// Files rather than pipes: the program can write any amount without the test
// having to drain it concurrently.
std::string temporary_file(const std::string& contents) {
  char path[] = "/tmp/quillora-test-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t put =
        write(fd, contents.data() + done, contents.size() - done);
    if (put <= 0) throw std::runtime_error("cannot write test input");
    done += static_cast<std::size_t>(put);
  }
  close(fd);
  return path;
}

// Reads `fd` to its end, or until `limit` bytes have come, straight into the
// string that it returns. Room for `expected` bytes is made at once, so a
// file of known size takes one read and no copying.
std::string read_all(int fd, std::size_t limit, std::size_t expected = 0) {
  std::string received;
  // One byte more than expected, so that the read finding the end of the
  // file needs no more room.
  received.resize(std::min(limit, std::max<std::size_t>(expected + 1, 65536)));
  std::size_t filled = 0;
  while (filled < limit) {
    if (filled == received.size()) {
      received.resize(std::min(limit, 2 * received.size()));
    }
    const ssize_t got =
        read(fd, received.data() + filled, received.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  received.resize(filled);
  return received;
}

// Reads the whole file with as few reads as its size allows: outputs of
// hundreds of megabytes must not be taken a character at a time.
std::string slurp_and_remove(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat status{};
  const off_t size = fstat(fd, &status) == 0 ? status.st_size : 0;
  std::string contents =
      read_all(fd, std::string::npos, static_cast<std::size_t>(size));
  close(fd);
  std::remove(path.c_str());
  return contents;
}

// A pipe whose ends are closed on exec, so the program holds no end it was
// not handed (pipe2 with O_CLOEXEC does this in one call, but only on some
// systems).
void make_pipe(int (&ends)[2]) {
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  for (const int end : ends) {
    if (fcntl(end, F_SETFD, FD_CLOEXEC) != 0) {
      throw std::runtime_error("fcntl failed");
    }
  }
}

// Starts the program with standard input from `in_fd`, standard output to
// `out_fd` and standard error to `err_path`, in exactly the environment
// `setup` gives.
pid_t start_program(int in_fd, int out_fd, const std::string& err_path,
                    const ProgramSetup& setup) {
  // Built before the fork: the child only duplicates descriptors and execs.
  // The arguments: the program's name, then those the setup gives.
  ProgramCommand command = program_command(
      setup.program != nullptr ? setup.program : QUILLORA_PROGRAM);
  std::vector<char*>& argv = command.argv;
  argv.pop_back();
  for (const std::string& argument : setup.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> environment;
  environment.reserve(setup.environment.size() + 1);
  for (const std::string& entry : setup.environment) {
    environment.push_back(const_cast<char*>(entry.c_str()));
  }
  environment.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child > 0) return child;

  const int err_fd = open(err_path.c_str(), O_WRONLY | O_TRUNC);
  if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
  dup2(in_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  if (setup.close_input) close(STDIN_FILENO);
  // A closed pipe must stop the program as it would in a shell, unless the
  // test plays a parent that ignores SIGPIPE (an ignored signal stays
  // ignored across exec).
  signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
  // Last: this process, still the test's, may have to allocate before.
  if (setup.address_space_limit != 0) {
    const rlimit limit{setup.address_space_limit, setup.address_space_limit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
  }
  execve(command.file, argv.data(), environment.data());
  _exit(127);
}

int exit_status(pid_t child, long* peak_rss_kib = nullptr) {
  int wait_status = 0;
  rusage usage{};
  wait4(child, &wait_status, 0, &usage);
  if (peak_rss_kib != nullptr) *peak_rss_kib = usage.ru_maxrss;
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                : 128 + WTERMSIG(wait_status);
}

}  // namespace

ProgramCommand program_command(const char* program) {
  // The emulator's command, words as C string literals, and its option
  // that names the program in argv[0]; empty where programs run natively.
  std::vector<const char*> words = {QUILLORA_PROGRAM_EMULATOR};
  if (words.empty()) {
    return {program, {const_cast<char*>("quillora"), nullptr}};
  }
  words.push_back(program);
  words.push_back(nullptr);
  ProgramCommand command{words.front(), {}};
  for (const char* word : words)
    command.argv.push_back(const_cast<char*>(word));
  return command;
}

ProgramRun run_program(const std::string& input, const ProgramSetup& setup) {
  const std::string in = temporary_file(input);
  const std::string out = temporary_file("");
  const std::string err = temporary_file("");
  const int in_fd =
      setup.input_fd >= 0
          ? setup.input_fd
          : open((setup.input_path.empty() ? in : setup.input_path).c_str(),
                 O_RDONLY | O_CLOEXEC);
  const int out_fd =
      open((setup.output_path.empty() ? out : setup.output_path).c_str(),
           O_WRONLY | O_TRUNC | O_CLOEXEC);
  const pid_t child = start_program(in_fd, out_fd, err, setup);
  if (in_fd != setup.input_fd) close(in_fd);
  close(out_fd);
  long peak_rss_kib = 0;
  const int status = exit_status(child, &peak_rss_kib);
  std::remove(in.c_str());
  return {slurp_and_remove(out), slurp_and_remove(err), status, peak_rss_kib};
}

PipedRun run_program_into_pipe(const std::string& input, std::size_t bytes,
                               const ProgramSetup& setup) {
  const std::string in = temporary_file(input);
  const std::string err = temporary_file("");
  // Close-on-exec, so the program holds no read end that would keep the
  // pipe open after the reader closes it.
  int out[2];
  make_pipe(out);
  const int in_fd = open(in.c_str(), O_RDONLY | O_CLOEXEC);
  const pid_t child = start_program(in_fd, out[1], err, setup);
  close(in_fd);
  close(out[1]);
  std::string received = read_all(out[0], bytes);
  close(out[0]);
  const int status = exit_status(child);
  std::remove(in.c_str());
  return {std::move(received), slurp_and_remove(err), status};
}

PipedRun run_program_through_nonblocking_pipes(
    const std::string& input, std::chrono::milliseconds delay) {
  const std::string err = temporary_file("");
  int in[2];
  int out[2];
  make_pipe(in);
  make_pipe(out);
  // Only the program's ends: each end of a pipe has flags of its own.
  fcntl(in[0], F_SETFL, O_NONBLOCK);
  fcntl(out[1], F_SETFL, O_NONBLOCK);
  const pid_t child = start_program(in[0], out[1], err, {});
  close(in[0]);
  close(out[1]);

  std::this_thread::sleep_for(delay);  // the program finds nothing to read
  // A program that gave up early must fail the test, not kill it; the
  // test process's own disposition is put back for the tests after it.
  const auto previous = signal(SIGPIPE, SIG_IGN);
  std::size_t done = 0;
  while (done < input.size()) {
    const ssize_t put = write(in[1], input.data() + done, input.size() - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  close(in[1]);
  signal(SIGPIPE, previous);
  std::this_thread::sleep_for(delay);  // and meanwhile fills its pipe
  std::string received = read_all(out[0], std::string::npos);
  close(out[0]);
  const int status = exit_status(child);
  return {std::move(received), slurp_and_remove(err), status};
}

}  // namespace quillora::testing
