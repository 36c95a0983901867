// read_weight on whole numbers of growing length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "numbers/weight.h"

namespace quillora {
namespace {

// `count` digits: a one followed by zeros, so every digit is kept.
std::string number_of_digits(std::int64_t count) {
  std::string digits(static_cast<std::size_t>(count), '0');
  digits.front() = '1';
  return digits;
}

void BM_ReadWeight(benchmark::State& state) {
  const std::string line = number_of_digits(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_weight(line));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_ReadWeight)->Arg(10)->Arg(1'000)->Arg(1'000'000);

// Digits outside ASCII (Arabic-Indic, two bytes each) take the Unicode path.
void BM_ReadWeightArabicIndicDigits(benchmark::State& state) {
  std::string line;
  for (std::int64_t i = 0; i < state.range(0); ++i) line += "\u0664";
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_weight(line));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_ReadWeightArabicIndicDigits)->Arg(10)->Arg(1'000);

}  // namespace
}  // namespace quillora
