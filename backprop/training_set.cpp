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

// The console's words for a fault of "alphabet".
std::int16_t report_fault(const training_set_reading& reading) {
  switch (reading.fault) {
    case training_set_fault::none: return 0;
    case training_set_fault::header:
      std::printf(backprop_messages::should_read_3, reading.count_read);
      break;
    case training_set_fault::count:
      std::printf(backprop_messages::should_read_1, reading.count_read);
      break;
    case training_set_fault::layout: std::fputs(backprop_messages::invalid_layout, stdout); break;
    case training_set_fault::input: std::fputs(backprop_messages::failure_input, stdout); break;
    case training_set_fault::desired: std::fputs(backprop_messages::failure_desired, stdout); break;
  }
  return -1;
}

}  // namespace

training_set_reading read_training_file(backprop_state& state, std::FILE* file) {
  std::int16_t header[3] = {};  // values_per_line, lines_per_pattern, unused
  const std::int16_t header_count = scan_ints(file, header, 3);
  if (header_count != 3) return {training_set_fault::header, header_count, 0};
  const std::int16_t values_per_line = header[0];
  const std::int16_t lines_per_pattern = header[1];
  const std::int16_t count_read = scan_int(file, state.pattern_count);
  if (count_read != 1) return {training_set_fault::count, count_read, 0};
  if (state.pattern_count > max_patterns) state.pattern_count = max_patterns;
  if (!layout_fits(values_per_line, lines_per_pattern)) return {training_set_fault::layout, 0, 0};

  for (std::int16_t p = 0; p < state.pattern_count; ++p) {
    for (int line = 0; line < lines_per_pattern; ++line) {
      std::int16_t values[line_length];
      if (scan_ints(file, values, line_length) != line_length)
        return {training_set_fault::input, 0, p};
      // values_per_line is the stride from one input line's start to the next one's.
      for (int c = 0; c < line_length; ++c) state.inputs[p][line * values_per_line + c] = values[c];
    }
    clamp_inputs(state.inputs[p]);
    std::int16_t desired[output_count];
    if (scan_ints(file, desired, output_count) != output_count)
      return {training_set_fault::desired, 0, p};
    for (int k = 0; k < output_count; ++k) state.desired_output[p][k] = desired[k];
  }
  return {training_set_fault::none, 0, 0};
}

std::int16_t read_training_set(backprop_state& state) {
  return read_input_file(backprop_messages::name, "alphabet", [&](std::FILE* file) {
    return report_fault(read_training_file(state, file));
  });
}
