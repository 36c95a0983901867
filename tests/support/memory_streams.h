// In-memory byte streams and a console over them, for running the dialogue
// inside a test.
#pragma once

#include <cstddef>
#include <string>

#include "console/byte_streams.h"
#include "console/charset.h"
#include "console/console.h"

namespace quillora::testing {

// Gives `input` in reads of at most `chunk` bytes, then the end of input,
// or the failure `error` (an errno value) when it is set.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string input, std::size_t chunk = 1 << 16,
                        int error = 0)
      : input_(std::move(input)), chunk_(chunk), error_(error) {}
  IoResult read(char* buffer, std::size_t size) override;
  std::size_t reads() const { return reads_; }
  // The most bytes a single read asked for.
  std::size_t largest_request() const { return largest_request_; }

 private:
  std::string input_;
  std::size_t chunk_;
  int error_;
  std::size_t offset_ = 0;
  std::size_t reads_ = 0;
  std::size_t largest_request_ = 0;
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

// Runs the whole dialogue from `source` to `output`, in UTF-8; with
// `same_terminal`, as if output and errors showed on one terminal.
Transcript converse(ByteSource& source, StringSink& output,
                    bool same_terminal = false);

}  // namespace quillora::testing
