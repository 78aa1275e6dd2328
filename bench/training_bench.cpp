// Speed of whole runs from a fixed seed: backprop's training on the sample alphabet,
// once with its console and file reports and once as bare arithmetic over the same
// presentations, a 32767-step final-only outstar test run, and two whole outstar
// sessions. The programs' output goes to /dev/null, so that only its formatting is
// measured, not a terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backprop/adaptation.hpp"
#include "backprop/network.hpp"
#include "backprop/training.hpp"
#include "outstar/dynamics.hpp"
#include "outstar/pattern_file.hpp"
#include "outstar/session.hpp"

namespace {

// Standard input reads the given text, from the start.
void answer_with(const char* text) {
  static char path[] = "/tmp/neurodes_bench_XXXXXX";  // one file for the whole benchmark
  static const int created = mkstemp(path);
  if (created < 0) std::abort();
  std::FILE* answers = std::fopen(path, "w");
  std::fputs(text, answers);
  std::fclose(answers);
  if (std::freopen(path, "r", stdin) == nullptr) std::abort();
  unlink(path);  // the open stream keeps it; the next call makes it anew
}

// Runs the code with standard output sent to /dev/null.
template <typename Code>
void quietly(Code code) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  code();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

// The network seeded with 1 and the sample alphabet loaded, as training starts.
const backprop_state& backprop_start() {
  static backprop_state start{};
  static bool ready = false;
  if (!ready) {
    if (chdir(EXAMPLES_DIR) != 0) std::abort();
    answer_with("1\n");
    quietly([] {
      if (prepare_training(start) != 0) std::abort();
    });
    ready = true;
  }
  return start;
}

void backprop_training_with_reports(benchmark::State& bench) {
  static backprop_state state;
  std::int64_t presentations = 0;
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state = backprop_start();
    state.out_file = std::fopen("/dev/null", "w");
    quietly([] {
      train(state);
      post_results(state);
    });
    std::fclose(state.out_file);
    presentations = state.iteration - 1;
  }
  bench.counters["presentations"] = static_cast<double>(presentations);
}

void backprop_training_arithmetic(benchmark::State& bench) {
  static backprop_state state;
  state = backprop_start();
  state.out_file = std::fopen("/dev/null", "w");
  quietly([] { train(state); });
  std::fclose(state.out_file);
  const std::int64_t presentations = state.iteration - 1;
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state = backprop_start();
    for (std::int64_t n = 0; n < presentations; ++n) {
      const auto p = static_cast<std::int16_t>(n % state.pattern_count);
      forward_pass(state, p);
      adapt_weights(state, p);
    }
    benchmark::DoNotOptimize(state.out_weights);
  }
  bench.counters["presentations"] = static_cast<double>(presentations);
}

void outstar_final_only_test_run(benchmark::State& bench) {
  static outstar_state start{};
  static outstar_state state;
  if (chdir(EXAMPLES_DIR) != 0) std::abort();
  answer_with("1\n");
  quietly([] {
    read_pattern_file(start);
    seed_weights(start);
    seed_activity(start);
  });
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state = start;
    answer_with("-32767\n");
    quietly([] { test_run(state); });
    benchmark::DoNotOptimize(state.activity);
  }
  if (state.current_time != 32766) bench.SkipWithError("the run did not take 32767 steps");
}

// An outstar session from its set-up to the end of its training period, as the program
// runs it: answers holds the seed, the two constants answers and the menu's choices.
void outstar_session(benchmark::State& bench, const char* answers) {
  if (chdir(EXAMPLES_DIR) != 0) std::abort();
  static outstar_state state;
  for (auto _ : bench) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state = {};
    answer_with(answers);
    quietly([] {
      set_up_network(state);
      for (std::int16_t choice = ask_choice(); choice != -1; choice = ask_choice()) {
        if (choice == 1) train_run(state);
        if (choice == 2) decay_run(state);
        if (choice == 3) test_run(state);
      }
    });
    benchmark::DoNotOptimize(state.activity);
  }
}

}  // namespace

// Seed 1 and the default constants; train 6, decay 10, test 2, then test 2000 (2018 grid
// pictures, 1.69 MB); and a final-only test of 32767 steps from time 0.
BENCHMARK_CAPTURE(outstar_session, long, "1\n0\n0\n1\n6\n2\n10\n3\n2\n3\n2000\n-1\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(outstar_session, final_only, "1\n0\n0\n3\n-32767\n-1\n")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(backprop_training_with_reports)->Unit(benchmark::kMillisecond);
BENCHMARK(backprop_training_arithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(outstar_final_only_test_run)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
