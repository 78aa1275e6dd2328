// Error measure and weight adaptation after one presentation: back propagation with a
// bare output error and each layer's change divided by its inputs' energy.
#pragma once

#include <cstdint>

#include "backprop/state.hpp"

// Factor of every weight change: one unit in the last place above the double nearest 0.3.
inline constexpr double learning_rate = 0.30000000000000004;

// The four steps below, in order, right after pattern p was presented.
void adapt_weights(backprop_state& state, std::int16_t p);

// out_error from the latest response; pattern_error[p], the sum of their magnitudes.
void find_output_errors(backprop_state& state, std::int16_t p);
// mid_error from the output weights as they were before this presentation's change.
void find_middle_errors(backprop_state& state);
void adjust_output_weights(backprop_state& state);
void adjust_middle_weights(backprop_state& state, std::int16_t p);
