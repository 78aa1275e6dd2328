// The adaptation. Every product and quotient is formed in the order written: the
// printed weights depend on it.
#include "backprop/adaptation.hpp"

#include "common/arithmetic_clones.hpp"

namespace {

constexpr double divisor_floor = 0.1;

// Sum of squares of a layer's inputs, floored at 0.1.
template <int count>
double energy(const double (&values)[count]) {
  double q = 0.0;
  for (const double value : values) q = q + value * value;
  return q > divisor_floor ? q : divisor_floor;
}

// The four steps in order; GCC compiles all of them into each copy.
NEURODES_ARITHMETIC_BODY void adapt_weights_body(backprop_state& state, std::int16_t p) {
  find_output_errors(state, p);
  find_middle_errors(state);
  adjust_output_weights(state);
  adjust_middle_weights(state, p);
}

}  // namespace

void adapt_weights(backprop_state& state, std::int16_t p) {
  fastest_copy<adapt_weights_body>(state, p);
}

void find_output_errors(backprop_state& state, std::int16_t p) {
  double total = 0.0;
  for (int k = 0; k < output_count; ++k) {
    state.out_error[k] = state.desired_output[p][k] - state.actual_output[k];
    if (state.out_error[k] >= 0.0)
      total = total + state.out_error[k];
    else
      total = total - state.out_error[k];
  }
  state.pattern_error[p] = total;
}

void find_middle_errors(backprop_state& state) {
  for (int i = 0; i < middle_count; ++i) {
    double s = 0.0;
    for (int k = 0; k < output_count; ++k) s = s + state.out_weights[k][i] * state.out_error[k];
    state.mid_error[i] = state.mid_output[i] * (1.0 - state.mid_output[i]) * s;
  }
}

void adjust_output_weights(backprop_state& state) {
  const double q = energy(state.mid_output);
  for (int k = 0; k < output_count; ++k)
    for (int i = 0; i < middle_count; ++i)
      state.out_weights[k][i] =
          state.out_weights[k][i] + state.out_error[k] * learning_rate * state.mid_output[i] / q;
}

void adjust_middle_weights(backprop_state& state, std::int16_t p) {
  const double q = energy(state.inputs[p]);
  for (int i = 0; i < middle_count; ++i)
    for (int j = 0; j < input_count; ++j)
      state.mid_weights[i][j] =
          state.mid_weights[i][j] + state.mid_error[i] * learning_rate * state.inputs[p][j] / q;
}
