// The recall. A letter's copy is shown through network.inputs[p], which holds the letter
// itself again once its copies are done. The exponential's overflows are counted, not
// reported at each.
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

// Whether the letters may be those of the record's final showing: the same desired
// outputs, pattern by pattern.
bool same_desired_outputs(const recall_state& state) {
  const backprop_record& record = state.record;
  if (!record.responses_posted || record.pattern_count != state.network.pattern_count) return false;
  for (int p = 0; p < record.pattern_count; ++p)
    for (int k = 0; k < output_count; ++k)
      if (record.desired_output[p][k] != state.network.desired_output[p][k]) return false;
  return true;
}

// Each weight and final output of the record is within half a unit of its third decimal
// of backprop's own.
constexpr double half_unit = 0.0005;
// The steepest slope of the squashing function, at 0: its gain over 4.
constexpr double steepest_slope = 5.0 / 4.0;

// The most that the record's rounding can make output neurode k's answer to letter p,
// just shown, differ from the record's final showing, were the letter's pixels those
// that backprop was shown: the weights' rounding carried through both layers at the
// steepest slope, and the final output's own.
double rounding_bound(const backprop_state& network, int p, int k) {
  double inputs = 0.0;
  for (const double input : network.inputs[p]) inputs += input;
  // The most a middle neurode's output can be off, and then the output's net input.
  const double middle = std::fmin(1.0, steepest_slope * half_unit * inputs);
  double net_input = 0.0;
  for (int i = 0; i < middle_count; ++i)
    net_input += (std::fabs(network.out_weights[k][i]) + half_unit) * middle +
                 half_unit * network.mid_output[i];
  // A millionth more, for the rounding of these sums themselves.
  return (steepest_slope * net_input + half_unit) * (1.0 + 1e-6);
}

}  // namespace

int bit_of(double output) { return output >= 0.5 ? 1 : 0; }

int code_of(const double (&outputs)[output_count]) {
  int code = 0;
  for (const double output : outputs) code = 2 * code + bit_of(output);
  return code;
}

void recall_letters(recall_state& state) {
  backprop_state& network = state.network;
  bool own = same_desired_outputs(state);
  double largest = 0.0;
  for (std::int16_t p = 0; p < network.pattern_count; ++p) {
    forward_pass(network, p, state.exp_overflows);
    std::memcpy(state.response[p], network.actual_output, sizeof state.response[p]);
    state.right[p] = read_right(network, p);
    for (int k = 0; k < output_count && own; ++k) {
      const double difference =
          std::fabs(network.actual_output[k] - state.record.final_output[p][k]);
      own = difference <= rounding_bound(network, p, k);
      largest = std::fmax(largest, difference);
    }
  }
  state.largest_difference = own ? largest : -1.0;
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
      forward_pass(network, p, state.exp_overflows);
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
