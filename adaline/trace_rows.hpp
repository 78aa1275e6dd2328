// The rows of adaline's trace: the 25 inputs of one pattern with their weights, a row per
// input from row 0, column 0 on, as the console shows the grids.
#pragma once

#include <cstdint>

#include "adaline/state.hpp"

// The weights as they now stand, with pattern p's cells, its answer and response (the
// neurode's response to p under these weights), at step adjustments; then written out,
// as a question or the end may follow.
void trace_weights(adaline_state& state, std::int16_t p, double response);
