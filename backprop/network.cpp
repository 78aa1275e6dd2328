// The network. Sums run in ascending index order, one term at a time: the printed
// outputs and weights depend on it.
#include "backprop/network.hpp"

#include "common/arithmetic_clones.hpp"
#include "common/messages.hpp"
#include "common/seed_dialogue.hpp"
#include "exponential/exponential.hpp"

void seed_network(backprop_state& state) {
  ask_seed(state.random, common_messages::seed_prompt);
  for (auto& neurode : state.mid_weights)
    for (double& weight : neurode) weight = draw_weight(state.random);
  for (auto& neurode : state.out_weights)
    for (double& weight : neurode) weight = draw_weight(state.random);
}

namespace {

// squash() of each net input s[0] to s[count - 1] (count <= output_count), into
// output[0] to output[count - 1], their exponentials taken together; overflows counted
// there, or reported where it is null.
void squash_layer(const double* s, double* output, int count, std::int64_t* overflows) {
  double x[output_count];
  for (int i = 0; i < count; ++i) x[i] = -5.0 * s[i];
  if (overflows == nullptr)
    exponentials(x, output, count);
  else
    exponentials(x, output, count, *overflows);
  for (int i = 0; i < count; ++i) output[i] = 1.0 / (output[i] + 1.0);
}

NEURODES_ARITHMETIC_BODY void forward_pass_body(backprop_state& state, std::int16_t p,
                                                std::int64_t* overflows) {
  double net_input[output_count];
  static_assert(middle_count <= output_count);
  for (int i = 0; i < middle_count; ++i) {
    double s = 0.0;
    for (int j = 0; j < input_count; ++j) s = s + state.mid_weights[i][j] * state.inputs[p][j];
    net_input[i] = s;
  }
  squash_layer(net_input, state.mid_output, middle_count, overflows);
  for (int k = 0; k < output_count; ++k) {
    double s = 0.0;
    for (int i = 0; i < middle_count; ++i) s = s + state.out_weights[k][i] * state.mid_output[i];
    net_input[k] = s;
  }
  squash_layer(net_input, state.actual_output, output_count, overflows);
}

}  // namespace

double squash(double s) {
  double output = 0.0;
  squash_layer(&s, &output, 1, nullptr);
  return output;
}

void forward_pass(backprop_state& state, std::int16_t p) {
  fastest_copy<forward_pass_body>(state, p, nullptr);
}

void forward_pass(backprop_state& state, std::int16_t p, std::int64_t& overflows) {
  fastest_copy<forward_pass_body>(state, p, &overflows);
}
