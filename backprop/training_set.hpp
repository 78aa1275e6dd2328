// The reader of the file "alphabet": a header of three integers, a pattern count, then
// per pattern its input lines of five integers and a line of eight desired outputs.
#pragma once

#include <cstdint>

#include "backprop/state.hpp"

// Fills inputs, desired_output and pattern_count: 0 on success, -1 after printing what
// failed. Only the order and number of the integers matter, not the line layout.
std::int16_t read_training_set(backprop_state& state);
