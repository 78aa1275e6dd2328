// Fuzzes the reader of "alphabet" with files of any bytes: it writes only the training
// set (never outside a pattern's 35 inputs), keeps the count within 10, and a set that
// loads has every input of its patterns within 0.1..0.9.
#include <cmath>

#include "backprop/training_set.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

constexpr double untouched = -7.0;  // never stored by the reader: not an integer

backprop_state sentinel() {
  backprop_state state{};
  for (auto& pattern : state.inputs)
    for (double& input : pattern) input = untouched;
  for (auto& pattern : state.desired_output)
    for (double& output : pattern) output = untouched + 0.5;
  state.pattern_count = -999;
  for (auto& neurode : state.mid_weights)
    for (double& weight : neurode) weight = 0.125;
  for (auto& neurode : state.out_weights)
    for (double& weight : neurode) weight = -0.125;
  for (double& output : state.mid_output) output = 0.25;
  for (double& output : state.actual_output) output = 0.75;
  for (double& error : state.out_error) error = 1.5;
  for (double& error : state.mid_error) error = 2.5;
  for (double& error : state.pattern_error) error = 3.5;
  state.iteration = 424242;
  state.learn_state = 5;
  state.random.state = 0xDEADBEEF;
  return state;
}

// A value that a 16-bit integer of the file converts to.
bool is_integer(double value) { return value == std::trunc(value) && std::fabs(value) <= 32768; }

template <typename T, std::size_t n>
bool same(const T (&a)[n], const T (&b)[n]) {
  for (std::size_t i = 0; i < n; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

template <typename T, std::size_t n, std::size_t m>
bool same(const T (&a)[n][m], const T (&b)[n][m]) {
  for (std::size_t i = 0; i < n; ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  enter_scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const backprop_state before = sentinel();
  static backprop_state state;
  state = before;
  write_file("alphabet", data, size);
  const std::int16_t status = read_training_set(state);
  MUST_HOLD(status == 0 || status == -1);
  MUST_HOLD(state.pattern_count <= max_patterns);

  for (int p = 0; p < max_patterns; ++p) {
    const bool loaded = status == 0 && p < state.pattern_count;
    for (const double input : state.inputs[p]) {
      const bool clamped = input >= 0.1 && input <= 0.9;
      if (loaded) MUST_HOLD(clamped);
      // After a failure: patterns read in full are clamped, the failing one holds what
      // its lines gave so far.
      else
        MUST_HOLD(input == untouched || clamped || is_integer(input));
    }
    for (const double output : state.desired_output[p]) {
      MUST_HOLD(output == untouched + 0.5 || is_integer(output));
      if (loaded) MUST_HOLD(output != untouched + 0.5);
    }
  }
  if (status == 0 && state.pattern_count < max_patterns) {
    // Patterns beyond the count are never read.
    for (int p = state.pattern_count < 0 ? 0 : state.pattern_count; p < max_patterns; ++p)
      MUST_HOLD(state.inputs[p][0] == untouched);
  }

  // Nothing outside the training set has changed.
  MUST_HOLD(same(state.mid_weights, before.mid_weights));
  MUST_HOLD(same(state.out_weights, before.out_weights));
  MUST_HOLD(same(state.mid_output, before.mid_output));
  MUST_HOLD(same(state.actual_output, before.actual_output));
  MUST_HOLD(same(state.out_error, before.out_error));
  MUST_HOLD(same(state.mid_error, before.mid_error));
  MUST_HOLD(same(state.pattern_error, before.pattern_error));
  MUST_HOLD(state.iteration == before.iteration && state.learn_state == before.learn_state);
  MUST_HOLD(state.out_file == nullptr && state.random.state == before.random.state);
  return 0;
}
