// Splitting input into answers: a scripted session's short lines, kept to
// the few bytes the menu looks at, and one long line read through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "console/line_reader.h"

namespace quillora {
namespace {

// Gives the same text again and again, in reads as large as asked.
class RepeatingSource : public ByteSource {
 public:
  explicit RepeatingSource(std::string text) : text_(std::move(text)) {}
  IoResult read(char* buffer, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const std::size_t count = std::min(size - done, text_.size() - offset_);
      std::memcpy(buffer + done, text_.data() + offset_, count);
      done += count;
      offset_ = (offset_ + count) % text_.size();
    }
    return {done, 0};
  }
  void rewind() { offset_ = 0; }

 private:
  std::string text_;
  std::size_t offset_ = 0;
};

void BM_ShortAnswers(benchmark::State& state) {
  RepeatingSource source("j\nc\n");
  LineReader reader(source);
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.next_line(8));
  }
}
BENCHMARK(BM_ShortAnswers);

void BM_CrLfAnswers(benchmark::State& state) {
  RepeatingSource source("j\r\nc\r\n");
  LineReader reader(source);
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.next_line(8));
  }
}
BENCHMARK(BM_CrLfAnswers);

// A line of state.range(0) bytes, each time in a new reader.
void BM_LongLine(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  RepeatingSource source(std::string(size, 'x') + "\n");
  for (auto _ : state) {
    source.rewind();
    LineReader reader(source);
    benchmark::DoNotOptimize(reader.next_line());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongLine)->Arg(1 << 20)->Arg(16 << 20);

}  // namespace
}  // namespace quillora
