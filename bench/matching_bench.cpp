// Matching a menu answer to the keys: its matching form, then the table.
// ASCII answers are upper-cased by hand; others go through ICU.
#include <benchmark/benchmark.h>

#include <string_view>

#include "conversation/menu_loop.h"

namespace quillora {
namespace {

void BM_MatchAnswer(benchmark::State& state, std::string_view answer) {
  const Answer typed{answer, answer};
  for (auto _ : state) {
    const std::optional<std::string> form = matching_form(typed);
    benchmark::DoNotOptimize(form ? find_destination(*form) : nullptr);
  }
}
BENCHMARK_CAPTURE(BM_MatchAnswer, ascii_j, std::string_view("j"));
BENCHMARK_CAPTURE(BM_MatchAnswer, ascii_mE, std::string_view("mE"));
BENCHMARK_CAPTURE(BM_MatchAnswer, ascii_unknown, std::string_view("x"));
BENCHMARK_CAPTURE(BM_MatchAnswer, ascii_too_long,
                  std::string_view("Jupiter, please"));
BENCHMARK_CAPTURE(BM_MatchAnswer, long_s, std::string_view("\u017f"));
BENCHMARK_CAPTURE(BM_MatchAnswer, accented, std::string_view("m\u00e9"));
BENCHMARK_CAPTURE(BM_MatchAnswer, sharp_s, std::string_view("\u00df"));

}  // namespace
}  // namespace quillora
