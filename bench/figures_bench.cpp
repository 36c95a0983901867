// The figure of a destination message: floor_quotient and render_result over
// a spread of weights, everyday ones and ones of every magnitude a double
// holds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "conversation/menu_loop.h"
#include "numbers/figures.h"

namespace quillora {
namespace {

// Fixed seeds, so every run times the same values.

// 1,024 whole kilograms from -200 to 1,000.
std::vector<double> everyday_weights() {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> kilograms(-200, 1'000);
  std::vector<double> weights;
  for (int i = 0; i < 1'024; ++i) weights.push_back(kilograms(random));
  return weights;
}

// 1,024 whole numbers of magnitudes spread evenly from 1 to 1e300, half of
// them negative. The exact remainder of a large weight by 9.8 takes longer.
std::vector<double> weights_of_every_magnitude() {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> magnitude(0, 300);
  std::vector<double> weights;
  for (int i = 0; i < 1'024; ++i) {
    const double weight = std::floor(std::pow(10.0, magnitude(random)));
    weights.push_back(i % 2 == 0 ? weight : -weight);
  }
  return weights;
}

using Spread = std::vector<double> (*)();

void BM_FloorQuotient(benchmark::State& state, Spread spread) {
  const std::vector<double> weights = spread();
  for (auto _ : state) {
    for (const double weight : weights) {
      benchmark::DoNotOptimize(floor_quotient(weight));
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(weights.size()));
}
BENCHMARK_CAPTURE(BM_FloorQuotient, everyday, everyday_weights);
BENCHMARK_CAPTURE(BM_FloorQuotient, every_magnitude,
                  weights_of_every_magnitude);

// The texts of the figures the messages show: each weight's quotient times
// each destination's gravity.
void BM_RenderResult(benchmark::State& state, Spread spread) {
  std::vector<double> figures;
  for (const double weight : spread()) {
    for (const Destination& destination : destination_table) {
      figures.push_back(floor_quotient(weight) * destination.gravity);
    }
  }
  for (auto _ : state) {
    for (const double figure : figures) {
      benchmark::DoNotOptimize(render_result(figure));
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(figures.size()));
}
BENCHMARK_CAPTURE(BM_RenderResult, everyday, everyday_weights);
BENCHMARK_CAPTURE(BM_RenderResult, every_magnitude, weights_of_every_magnitude);

}  // namespace
}  // namespace quillora
