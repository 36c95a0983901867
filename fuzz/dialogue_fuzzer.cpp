// Fuzzes the whole dialogue with arbitrary input bytes over in-memory
// streams. Besides the sanitizers' own checks: standard output starts with
// the banner; the status is 0, with the farewell at the end of the output and
// nothing on the error stream, or 1, with a report on it; and a second run on
// the same bytes, read a few bytes at a time, writes exactly the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/memory_streams.h"
#include "support/transcript.h"

namespace {

using quillora::testing::converse;
using quillora::testing::kAlien;
using quillora::testing::kBanner;
using quillora::testing::kThanks;
using quillora::testing::Transcript;

[[noreturn]] void fail(const char* what, const Transcript& run) {
  std::fprintf(stderr, "dialogue: %s (status %d, %zu bytes of output)\n", what,
               run.status, run.output.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const Transcript run = converse(input);

  if (!run.output.starts_with(kBanner)) {
    fail("output does not start with the banner", run);
  }
  if (run.status == 0) {
    if (!run.errors.empty()) fail("a report after a normal end", run);
    if (!run.output.ends_with(kThanks) && !run.output.ends_with(kAlien)) {
      fail("a normal end without the farewell", run);
    }
  } else if (run.status == 1) {
    if (!run.errors.starts_with("quillora: ") || !run.errors.ends_with('\n')) {
      fail("the failure stop without its report", run);
    }
  } else {
    fail("status neither 0 nor 1", run);
  }

  // The same bytes in small reads must give the same dialogue: line ends
  // split between reads, a CR LF among them, change nothing.
  const Transcript again = converse(input, 1 + (size % 16));
  if (again.output != run.output || again.errors != run.errors ||
      again.status != run.status) {
    fail("a second run on the same input differs", again);
  }
  return 0;
}
