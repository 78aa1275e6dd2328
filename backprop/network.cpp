// The network. Sums run in ascending index order, one term at a time: the printed
// outputs and weights depend on it.
#include "backprop/network.hpp"

#include "common/arithmetic_clones.hpp"
#include "common/exponential.hpp"
#include "common/messages.hpp"
#include "common/seed_dialogue.hpp"

void seed_network(backprop_state& state) {
  ask_seed(state.random, common_messages::seed_prompt);
  for (auto& neurode : state.mid_weights)
    for (double& weight : neurode) weight = draw_weight(state.random);
  for (auto& neurode : state.out_weights)
    for (double& weight : neurode) weight = draw_weight(state.random);
}

double squash(double s) { return 1.0 / (exponential(-5.0 * s) + 1.0); }

namespace {

NEURODES_ARITHMETIC_CLONES void forward_pass_cloned(backprop_state& state, std::int16_t p) {
  for (int i = 0; i < middle_count; ++i) {
    double s = 0.0;
    for (int j = 0; j < input_count; ++j) s = s + state.mid_weights[i][j] * state.inputs[p][j];
    state.mid_output[i] = squash(s);
  }
  for (int k = 0; k < output_count; ++k) {
    double s = 0.0;
    for (int i = 0; i < middle_count; ++i) s = s + state.out_weights[k][i] * state.mid_output[i];
    state.actual_output[k] = squash(s);
  }
}

}  // namespace

void forward_pass(backprop_state& state, std::int16_t p) { forward_pass_cloned(state, p); }
