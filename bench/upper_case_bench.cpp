// Upper-casing a short answer into a small buffer on the stack, as the menu
// does before matching it to the keys: ASCII letter by letter, the rest by
// ICU's full mapping.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "conversation/text.h"

namespace quillora {
namespace {

void BM_UpperCaseAnswer(benchmark::State& state, std::string_view answer) {
  // As many bytes as the longest key: a longer upper case matches none.
  std::array<char, 2> buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(upper_case(answer, buffer));
  }
}
BENCHMARK_CAPTURE(BM_UpperCaseAnswer, ascii_j, std::string_view("j"));
BENCHMARK_CAPTURE(BM_UpperCaseAnswer, ascii_mE, std::string_view("mE"));
BENCHMARK_CAPTURE(BM_UpperCaseAnswer, ascii_too_long, std::string_view("mars"));
BENCHMARK_CAPTURE(BM_UpperCaseAnswer, long_s, std::string_view("\u017f"));
BENCHMARK_CAPTURE(BM_UpperCaseAnswer, accented, std::string_view("m\u00e9"));
BENCHMARK_CAPTURE(BM_UpperCaseAnswer, sharp_s, std::string_view("\u00df"));

}  // namespace
}  // namespace quillora
