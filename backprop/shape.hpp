// The shape of backprop's network and the bounds of its training, in one place for the
// trainer, the plotter, their help texts and the tests: 35 inputs on a letter grid of 7
// lines of 5, 4 middle and 8 output neurodes, up to 10 patterns, and the two error bounds
// of a pass. Each number is written once, in a macro, so that a help text can quote it
// as text (shape_text) and the program use it as a constant.
#pragma once

#define BACKPROP_LINE_LENGTH 5
#define BACKPROP_LINE_COUNT 7
#define BACKPROP_INPUT_COUNT 35
#define BACKPROP_MIDDLE_COUNT 4
#define BACKPROP_OUTPUT_COUNT 8
#define BACKPROP_COMPLETION_BOUND 0.8
#define BACKPROP_ERROR_BOUND 16.0

// The text of a number above, for a help text: shape_text(BACKPROP_MIDDLE_COUNT) is "4".
#define shape_text(number) shape_text_of(number)
#define shape_text_of(number) #number

inline constexpr int line_length = BACKPROP_LINE_LENGTH;  // columns of the letter grid
inline constexpr int line_count = BACKPROP_LINE_COUNT;    // lines of the letter grid
inline constexpr int input_count = BACKPROP_INPUT_COUNT;  // input j = line * 5 + column
inline constexpr int middle_count = BACKPROP_MIDDLE_COUNT;
inline constexpr int output_count = BACKPROP_OUTPUT_COUNT;
inline constexpr int max_patterns = 10;
static_assert(input_count == line_count * line_length, "an input for each place of the grid");

// Completion bound: a pattern whose error is this or more is not yet learned.
inline constexpr double completion_bound = BACKPROP_COMPLETION_BOUND;
// Error bound: a pattern whose error is this or more ends training with error -1.
inline constexpr double error_bound = BACKPROP_ERROR_BOUND;
