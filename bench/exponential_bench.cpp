// The exponential on its own: the C library's exp against the project's correctly
// rounded one, over arguments like those of backprop's squashing function (-5 s for net
// inputs s in [-3, 3]). "throughput": independent calls; "latency": each call waits for
// the one before; "layers_of_8": eight at a time, as the training takes an output layer's
// (the C library's one by one).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "exponential/exponential.hpp"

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

void library_exps(const double* x, double* e, int count) {
  for (int i = 0; i < count; ++i) e[i] = std::exp(x[i]);
}

template <void (*function)(const double*, double*, int)>
void layers_of_8(benchmark::State& bench) {
  const std::vector<double>& values = arguments();
  std::vector<double> results(values.size());
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    for (std::size_t n = 0; n < values.size(); n += 8) function(&values[n], &results[n], 8);
    benchmark::DoNotOptimize(results.data());
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(values.size()));
}

}  // namespace

BENCHMARK(throughput<library_exp>)->Name("exp_throughput/library");
BENCHMARK(throughput<exponential>)->Name("exp_throughput/correctly_rounded");
BENCHMARK(latency<library_exp>)->Name("exp_latency/library");
BENCHMARK(latency<exponential>)->Name("exp_latency/correctly_rounded");
BENCHMARK(layers_of_8<library_exps>)->Name("exp_layers_of_8/library");
BENCHMARK(layers_of_8<exponentials>)->Name("exp_layers_of_8/correctly_rounded");
