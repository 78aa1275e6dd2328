// backprop's reports written the plain way, a printf call for every number: the yardstick
// of the whole-process comparison (backprop_printf), which differs from backprop in this
// file alone. Where a line goes to both channels, the console comes first.
#include <cstdarg>
#include <cstdio>

#include "backprop/messages.hpp"
#include "backprop/reports.hpp"

namespace {

// One line to the console and then, with the same values, to "backprop.out".
__attribute__((format(printf, 2, 3))) void write_to_both(const backprop_state& state,
                                                         const char* format, ...) {
  std::va_list to_console;
  va_start(to_console, format);
  std::va_list to_file;
  // The copy is taken before vprintf uses up to_console; vfprintf needs a list that still starts
  // at the first value.
  va_copy(to_file, to_console);
  std::vprintf(format, to_console);
  std::vfprintf(state.out_file, format, to_file);
  va_end(to_file);
  va_end(to_console);
}

// Writes no line end, so the caller can go on with the same line or close it.
void write_outputs(std::FILE* file, const double (&outputs)[output_count]) {
  for (const double output : outputs) std::fprintf(file, backprop_messages::output_value, output);
}

}  // namespace

// Nothing is prepared ahead: write_trace formats the desired outputs anew from state at every
// call.
void format_desired_outputs(backprop_state& /*state*/) {}

// Goes to the file alone. actual_output is not indexed by p, so the call must come while it still
// holds the answer to pattern p.
void write_trace(const backprop_state& state, std::int16_t p) {
  std::FILE* file = state.out_file;
  std::fprintf(file, backprop_messages::iteration, state.iteration);
  std::fputs(backprop_messages::desired_label, file);
  write_outputs(file, state.desired_output[p]);
  std::fputs(backprop_messages::actual_label, file);
  write_outputs(file, state.actual_output);
  std::fputs(backprop_messages::line_end, file);
}

// The console's counterpart of the iteration line that write_trace puts in the file.
void write_pass_heading(const backprop_state& state) {
  std::printf(backprop_messages::iteration, state.iteration);
}

void write_pattern_error(const backprop_state& state, std::int16_t p) {
  write_to_both(state, backprop_messages::pattern_error, p, state.pattern_error[p]);
}

void write_pass_total(const backprop_state& state, double total) {
  write_to_both(state, backprop_messages::pass_total, total);
}

void write_end_message(const backprop_state& state) {
  // The error line carries learn_state before the iteration, so read_end_message takes the count
  // from integer 1 there and from integer 0 otherwise.
  if (state.learn_state == -1)
    write_to_both(state, backprop_messages::learning_error, state.learn_state, state.iteration);
  else
    write_to_both(state, backprop_messages::training_complete, state.iteration);
  // Console only: in the file, read_weights expects the middle heading right after the end
  // message.
  std::fputs(backprop_messages::posting_weights, stdout);
}

void post_middle_weights(const backprop_state& state) {
  std::FILE* file = state.out_file;
  std::fputs(backprop_messages::middle_heading, file);
  for (int i = 0; i < middle_count; ++i) {
    std::fprintf(file, backprop_messages::mid_neurode, i);
    for (int line = 0; line < line_count; ++line) {
      std::fputs(backprop_messages::weight_line, file);
      for (int c = 0; c < line_length; ++c)
        std::fprintf(file, backprop_messages::weight, state.mid_weights[i][line * line_length + c]);
    }
  }
}

// Must follow post_middle_weights, since the reader takes the listings in that order.
void post_output_weights(const backprop_state& state) {
  std::FILE* file = state.out_file;
  std::fputs(backprop_messages::output_heading, file);
  for (int k = 0; k < output_count; ++k) {
    std::fprintf(file, backprop_messages::out_neurode, k);
    // All middle_count weights of a neurode share one line, without the weight_line prefix.
    for (const double weight : state.out_weights[k])
      std::fprintf(file, backprop_messages::weight, weight);
  }
}
