#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

std::string slurp_and_remove(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string contents((std::istreambuf_iterator<char>(file)),
                       std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return contents;
}

}  // namespace

ProgramRun run_program(const std::string& input,
                       const std::vector<std::string>& environment) {
  const std::string in = temporary_file(input);
  const std::string out = temporary_file("");
  const std::string err = temporary_file("");

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in_fd = open(in.c_str(), O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_TRUNC);
    const int err_fd = open(err.c_str(), O_WRONLY | O_TRUNC);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const std::string& entry : environment) {
      const std::size_t equals = entry.find('=');
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(),
             1);
    }
    execl(QUILLORA_PROGRAM, "quillora", static_cast<char*>(nullptr));
    _exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  std::remove(in.c_str());
  const int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status)
                                            : 128 + WTERMSIG(wait_status);
  return {slurp_and_remove(out), slurp_and_remove(err), status};
}

}  // namespace quillora::testing
