#include "console/output_buffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace quillora {
namespace {

// Fails its first write with `error`, having taken none of it, and takes
// every later write whole.
class FailingOnceSink : public ByteSink {
 public:
  explicit FailingOnceSink(int error) : error_(error) {}
  IoResult write(const char* data, std::size_t size) override {
    if (!failed_) {
      failed_ = true;
      return {0, error_};
    }
    taken_.append(data, size);
    return {size, 0};
  }
  const std::string& taken() const { return taken_; }

 private:
  int error_;
  bool failed_ = false;
  std::string taken_;
};

// A piece that does not fit in the room left first writes out what is
// buffered; when that fails, the failure is the piece's result, whatever
// the piece's size, and the piece is not written after it. A piece as large
// as the buffer once went straight out after the failed write, and its
// success hid the failure.
TEST(OutputBuffer, AWriteErrorBeforeAPieceIsThePiecesResult) {
  constexpr std::size_t kCapacity = OutputBuffer::kCapacity;
  for (const std::size_t size : {kCapacity - 1, kCapacity, 3 * kCapacity}) {
    FailingOnceSink sink(ENOSPC);
    OutputBuffer output(sink);
    EXPECT_EQ(output.append("said\n"), 0);
    EXPECT_EQ(output.append(std::string(size, 'x')), ENOSPC)
        << "for a piece of " << size << " bytes";
    EXPECT_EQ(sink.taken().size(), 0U) << "for a piece of " << size << " bytes";
  }
}

}  // namespace
}  // namespace quillora
