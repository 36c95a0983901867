// The program when the system fails it: a connection reset in the middle of
// an answer ends the run in its one-line report and status 1. Memory that
// runs out is memory_limit_test.cpp's.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "support/run_program.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

// The program's end of a TCP connection over the loopback whose other end
// has sent `sent` and then reset the connection. Throws when the system
// refuses a step.
int reset_connection(const std::string& sent) {
  const auto check = [](bool done, const char* what) {
    if (!done) throw std::runtime_error(what);
  };
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* const generic = reinterpret_cast<sockaddr*>(&address);
  check(listener >= 0 && bind(listener, generic, length) == 0 &&
            listen(listener, 1) == 0 &&
            getsockname(listener, generic, &length) == 0,
        "cannot listen on the loopback");
  const int peer = socket(AF_INET, SOCK_STREAM, 0);
  check(peer >= 0 && connect(peer, generic, length) == 0, "cannot connect");
  const int end = accept(listener, nullptr, nullptr);
  close(listener);
  check(end >= 0, "cannot accept");
  // Only the program's standard input may hold the connection open.
  fcntl(end, F_SETFD, FD_CLOEXEC);
  check(write(peer, sent.data(), sent.size()) ==
            static_cast<ssize_t>(sent.size()),
        "cannot send");
  // Closing with a zero linger time resets the connection at once. The
  // bytes sent before stay readable; the read after them fails.
  const linger reset{1, 0};
  setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(peer);
  return end;
}

TEST(Failure, AConnectionResetInTheMiddleOfAnAnswerIsReported) {
  ProgramSetup setup;
  setup.input_fd = reset_connection("Lena\n7");
  const ProgramRun run = run_program("", setup);
  close(setup.input_fd);
  EXPECT_EQ(run.output, kBanner + kNamePrompt +
                            "Lena , that's a nice name !! \n\n" +
                            weight_prompt("Lena"));
  EXPECT_EQ(run.errors,
            "quillora: cannot read the answer to the weight question: "
            "Connection reset by peer\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace quillora
