// The exponential on its own: the C library's exp against the project's correctly
// rounded one, over arguments like those of backprop's squashing function (-5 s for net
// inputs s in [-3, 3]). "throughput": independent calls, as the neurodes of a layer make
// them; "latency": each call waits for the one before.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/exponential.hpp"

namespace {

const std::vector<double>& arguments() {
  static const std::vector<double> values = [] {
    std::mt19937_64 draw(5);
    std::vector<double> drawn(4096);
    for (double& x : drawn) x = -5.0 * std::uniform_real_distribution<double>(-3.0, 3.0)(draw);
    return drawn;
  }();
  return values;
}

template <double (*function)(double)>
void throughput(benchmark::State& bench) {
  const std::vector<double>& values = arguments();
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (const double x : values) benchmark::DoNotOptimize(function(x));
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(values.size()));
}

template <double (*function)(double)>
void latency(benchmark::State& bench) {
  double x = 0.3;
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    x = function(-x);
    benchmark::DoNotOptimize(x);
  }
}

double library_exp(double x) { return std::exp(x); }

}  // namespace

BENCHMARK(throughput<library_exp>)->Name("exp_throughput/library");
BENCHMARK(throughput<exponential>)->Name("exp_throughput/correctly_rounded");
BENCHMARK(latency<library_exp>)->Name("exp_latency/library");
BENCHMARK(latency<exponential>)->Name("exp_latency/correctly_rounded");
