// The training reports: trace blocks and weight listings in "backprop.out", pass
// reports and end messages on the console and then, with the same values, in the file.
#pragma once

#include <cstdint>

#include "backprop/state.hpp"

// Once the training set is read: the desired-output part of each pattern's trace
// records, into desired_text.
void format_desired_outputs(backprop_state& state);

// File: the iteration, the desired and the actual outputs of pattern p.
void write_trace(const backprop_state& state, std::int16_t p);

// Console: the number that the next presentation will carry.
void write_pass_heading(const backprop_state& state);
// Console, then file: pattern p's error at its presentation in this pass.
void write_pattern_error(const backprop_state& state, std::int16_t p);
// Console, then file: the sum of the pass's pattern errors.
void write_pass_total(const backprop_state& state, double total);

// Console, then file: training complete (learn_state 1) or error in learning (-1);
// then, console only, the posting notice.
void write_end_message(const backprop_state& state);

// File: the 35 weights of each middle neurode as 7 lines of 5.
void post_middle_weights(const backprop_state& state);
// File: the 4 weights of each output neurode on a line.
void post_output_weights(const backprop_state& state);
