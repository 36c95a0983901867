// In-memory byte streams and a console over them, for running the dialogue
// inside a test.
#pragma once

#include <cstddef>
#include <string>

#include "console/byte_streams.h"
#include "console/charset.h"
#include "console/console.h"

namespace quillora::testing {

// Gives `input` in reads of at most `chunk` bytes, then the end of input.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string input, std::size_t chunk = 1 << 16)
      : input_(std::move(input)), chunk_(chunk) {}
  IoResult read(char* buffer, std::size_t size) override;
  std::size_t reads() const { return reads_; }

 private:
  std::string input_;
  std::size_t chunk_;
  std::size_t offset_ = 0;
  std::size_t reads_ = 0;
};

// Fails every read with `error`, as reading a directory fails with EISDIR.
class FailingSource : public ByteSource {
 public:
  explicit FailingSource(int error) : error_(error) {}
  IoResult read(char* /*buffer*/, std::size_t /*size*/) override {
    return {0, error_};
  }

 private:
  int error_;
};

// Collects what is written; fails every write with `error` when it is set.
class StringSink : public ByteSink {
 public:
  explicit StringSink(int error = 0) : error_(error) {}
  IoResult write(const char* data, std::size_t size) override;
  const std::string& text() const { return text_; }
  std::size_t writes() const { return writes_; }

 private:
  int error_;
  std::string text_;
  std::size_t writes_ = 0;
};

// The outcome of a whole dialogue run in memory.
struct Transcript {
  std::string output;
  std::string errors;
  int status;
};

// Runs the whole dialogue on `input`, read in chunks of `chunk` bytes.
Transcript converse(const std::string& input, std::size_t chunk = 1 << 16);

// Runs the whole dialogue from `source` to `output`, in UTF-8.
Transcript converse(ByteSource& source, StringSink& output);

}  // namespace quillora::testing
