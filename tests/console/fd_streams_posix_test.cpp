// Descriptors as the POSIX streams read and write them, with read(2) and
// write(2) replaced by scripts of what each call gives: a signal's EINTR, a
// non-blocking descriptor's EAGAIN, short writes, errors.
#include "console/fd_streams_posix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace quillora {
namespace {

// What one call gives: bytes (all those given, for a read; how many of
// those asked, for a write), or -1 and an errno value.
struct Call {
  Call(ssize_t call_result, int call_error = 0, std::string read = {})
      : result(call_result), error(call_error), bytes(std::move(read)) {}
  ssize_t result;
  int error;
  std::string bytes;  // a read's
};

std::vector<Call> script;
std::size_t calls = 0;
std::string written;

ssize_t scripted(int /*fd*/, void* buffer, std::size_t size) {
  const Call& call = script.at(calls++);
  if (call.result < 0) {
    errno = call.error;
    return -1;
  }
  const std::size_t count = std::min(size, call.bytes.size());
  std::memcpy(buffer, call.bytes.data(), count);
  return static_cast<ssize_t>(count);
}

ssize_t scripted_write(int /*fd*/, const void* data, std::size_t size) {
  const Call& call = script.at(calls++);
  if (call.result < 0) {
    errno = call.error;
    return -1;
  }
  const std::size_t count =
      std::min(size, static_cast<std::size_t>(call.result));
  written.append(static_cast<const char*>(data), count);
  return static_cast<ssize_t>(count);
}

// A descriptor that poll finds ready at once, both ways, for the calls
// that say EAGAIN.
class ReadyPipe {
 public:
  ReadyPipe() {
    EXPECT_EQ(pipe(fds_), 0);
    EXPECT_EQ(::write(fds_[1], "x", 1), 1);
  }
  ~ReadyPipe() {
    close(fds_[0]);
    close(fds_[1]);
  }
  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }

 private:
  int fds_[2] = {-1, -1};
};

TEST(FdSource, RetriesInterruptedAndUnreadyReadsAndGivesOtherErrors) {
  const struct {
    const char* what;
    std::vector<Call> calls;
    std::string bytes;
    int error;
  } cases[] = {
      {"a read", {{3, 0, "abc"}}, "abc", 0},
      {"the end of input", {{0}}, "", 0},
      {"a read interrupted by a signal",
       {{-1, EINTR}, {-1, EINTR}, {3, 0, "abc"}},
       "abc",
       0},
      {"a descriptor that was not ready",
       {{-1, EAGAIN}, {2, 0, "ab"}},
       "ab",
       0},
      {"a read error", {{-1, EIO}}, "", EIO},
      {"a read error after a signal",
       {{-1, EINTR}, {-1, ECONNRESET}},
       "",
       ECONNRESET},
  };
  for (const auto& c : cases) {
    script = c.calls;
    calls = 0;
    const ReadyPipe ready;
    FdSource source(ready.reader(), scripted);
    char buffer[16];
    const IoResult got = source.read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, got.bytes), c.bytes) << "for " << c.what;
    EXPECT_EQ(got.error, c.error) << "for " << c.what;
    EXPECT_EQ(calls, c.calls.size()) << "for " << c.what;
  }
}

TEST(FdSink, ResumesShortInterruptedAndUnreadyWritesAndGivesOtherErrors) {
  const struct {
    const char* what;
    std::vector<Call> calls;
    std::size_t bytes;
    int error;
  } cases[] = {
      {"a write", {{6}}, 6, 0},
      {"short writes", {{2}, {1}, {3}}, 6, 0},
      {"a write interrupted by a signal", {{-1, EINTR}, {6}}, 6, 0},
      {"a descriptor that was not ready", {{4}, {-1, EAGAIN}, {2}}, 6, 0},
      {"a write that moves nothing", {{2}, {0}}, 2, EIO},
      {"a write error after a short write", {{5}, {-1, ENOSPC}}, 5, ENOSPC},
  };
  for (const auto& c : cases) {
    script = c.calls;
    calls = 0;
    written.clear();
    const ReadyPipe ready;
    FdSink sink(ready.writer(), scripted_write);
    const IoResult put = sink.write("abcdef", 6);
    EXPECT_EQ(put.bytes, c.bytes) << "for " << c.what;
    EXPECT_EQ(put.error, c.error) << "for " << c.what;
    EXPECT_EQ(written, std::string("abcdef").substr(0, c.bytes))
        << "for " << c.what;
    EXPECT_EQ(calls, c.calls.size()) << "for " << c.what;
  }
}

}  // namespace
}  // namespace quillora
