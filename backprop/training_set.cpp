// The training-set reader. The header's layout is checked before any pattern, so that
// every input line lands inside the pattern's 35 inputs.
#include "backprop/training_set.hpp"

#include <cstdio>

#include "backprop/messages.hpp"
#include "common/input_file.hpp"
#include "common/text_input.hpp"

namespace {

// Whether lines_per_pattern input lines, values_per_line apart, fit 35 inputs.
bool layout_fits(std::int16_t values_per_line, std::int16_t lines_per_pattern) {
  if (lines_per_pattern < 1) return true;
  return values_per_line >= 0 &&
         (lines_per_pattern - 1) * values_per_line + line_length <= input_count;
}

// Inputs of 0.9 or more become 0.9, then those of 0.1 or less become 0.1.
void clamp_inputs(double (&inputs)[input_count]) {
  for (double& input : inputs) {
    if (input >= 0.9) input = 0.9;
    if (input <= 0.1) input = 0.1;
  }
}

// The read proper, once the file is open.
std::int16_t read_opened_file(backprop_state& state, std::FILE* file) {
  std::int16_t header[3] = {};  // values_per_line, lines_per_pattern, unused
  const std::int16_t header_count = scan_ints(file, header, 3);
  if (header_count != 3) {
    std::printf(backprop_messages::should_read_3, header_count);
    return -1;
  }
  const std::int16_t values_per_line = header[0];
  const std::int16_t lines_per_pattern = header[1];
  const std::int16_t count_read = scan_int(file, state.pattern_count);
  if (count_read != 1) {
    std::printf(backprop_messages::should_read_1, count_read);
    return -1;
  }
  if (state.pattern_count > max_patterns) state.pattern_count = max_patterns;
  if (!layout_fits(values_per_line, lines_per_pattern)) {
    std::fputs(backprop_messages::invalid_layout, stdout);
    return -1;
  }

  for (std::int16_t p = 0; p < state.pattern_count; ++p) {
    for (int line = 0; line < lines_per_pattern; ++line) {
      std::int16_t values[line_length];
      if (scan_ints(file, values, line_length) != line_length) {
        std::fputs(backprop_messages::failure_input, stdout);
        return -1;
      }
      // values_per_line is the stride from one input line's start to the next one's.
      for (int c = 0; c < line_length; ++c) state.inputs[p][line * values_per_line + c] = values[c];
    }
    clamp_inputs(state.inputs[p]);
    std::int16_t desired[output_count];
    if (scan_ints(file, desired, output_count) != output_count) {
      std::fputs(backprop_messages::failure_desired, stdout);
      return -1;
    }
    for (int k = 0; k < output_count; ++k) state.desired_output[p][k] = desired[k];
  }
  return 0;
}

}  // namespace

std::int16_t read_training_set(backprop_state& state) {
  return read_input_file(backprop_messages::name, "alphabet",
                         [&](std::FILE* file) { return read_opened_file(state, file); });
}
