// The recall. A letter's copy is shown through network.inputs[p], which holds the letter
// itself again once its copies are done.
#include "backprop_recall/recall.hpp"

#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "backprop/network.hpp"
#include "backprop_record/pattern_names.hpp"

namespace {

// Whether the network's latest outputs read as the desired outputs of letter p.
bool read_right(const backprop_state& network, int p) {
  return spelled_code(network.desired_output[p]) == code_of(network.actual_output);
}

// Whether the letters are those of the record's final showing: the same desired outputs,
// pattern by pattern.
bool record_own_letters(const recall_state& state) {
  const backprop_record& record = state.record;
  if (!record.responses_posted || record.pattern_count != state.network.pattern_count) return false;
  for (int p = 0; p < record.pattern_count; ++p)
    for (int k = 0; k < output_count; ++k)
      if (record.desired_output[p][k] != state.network.desired_output[p][k]) return false;
  return true;
}

}  // namespace

int code_of(const double (&outputs)[output_count]) {
  int code = 0;
  for (const double output : outputs) code = 2 * code + (output >= 0.5 ? 1 : 0);
  return code;
}

void recall_letters(recall_state& state) {
  backprop_state& network = state.network;
  const bool own = record_own_letters(state);
  state.largest_difference = own ? 0.0 : -1.0;
  for (std::int16_t p = 0; p < network.pattern_count; ++p) {
    forward_pass(network, p);
    std::memcpy(state.response[p], network.actual_output, sizeof state.response[p]);
    state.right[p] = read_right(network, p);
    if (!own) continue;
    for (int k = 0; k < output_count; ++k)
      state.largest_difference =
          std::fmax(state.largest_difference,
                    std::fabs(network.actual_output[k] - state.record.final_output[p][k]));
  }
}

void recall_noisy_copies(recall_state& state, std::int16_t flipped) {
  backprop_state& network = state.network;
  seed_random(state.random, state.seed);
  for (std::int16_t p = 0; p < network.pattern_count; ++p) {
    std::int32_t right = 0;
    for (std::int32_t trial = 0; trial < state.trials; ++trial) {
      double(&copy)[input_count] = network.inputs[p];
      std::memcpy(copy, state.letters[p], sizeof copy);
      // The first flipped places of pixels, shuffled (Fisher and Yates) as far as that.
      int pixels[input_count];
      std::iota(pixels, pixels + input_count, 0);
      for (int n = 0; n < flipped; ++n) {
        const int pick = n + draw_below(state.random, static_cast<std::int16_t>(input_count - n));
        std::swap(pixels[n], pixels[pick]);
        double& pixel = copy[pixels[n]];
        pixel = pixel >= 0.5 ? 0.1 : 0.9;
      }
      forward_pass(network, p);
      if (read_right(network, p)) ++right;
    }
    state.copies_right[flipped][p] = right;
    std::memcpy(network.inputs[p], state.letters[p], sizeof network.inputs[p]);
  }
}

void recall_with_noise(recall_state& state) {
  if (!state.curve) {
    recall_noisy_copies(state, state.flipped);
    return;
  }
  for (std::int16_t flipped = 0; flipped <= state.flipped; ++flipped)
    recall_noisy_copies(state, flipped);
}
