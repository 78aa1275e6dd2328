// The report. Every line is printed with the formats of messages.hpp.
#include "backprop_recall/display.hpp"

#include <cmath>
#include <cstdio>

#include "backprop_recall/messages.hpp"
#include "backprop_recall/recall.hpp"
#include "backprop_record/pattern_names.hpp"
#include "backprop_record/record_file.hpp"

namespace rm = recall_messages;

namespace {

// The width of the curve's bar for all copies read right.
constexpr int bar_width = 30;

// Converts before dividing, so the share keeps its fraction: 1 right of 8 gives 12.5. The divisor
// is at least 1, since --trials starts at 1 and load_letters refuses a file of no letter.
double percent(std::int64_t right, std::int64_t trials) {
  return 100.0 * static_cast<double>(right) / static_cast<double>(trials);
}

// All letters' copies with flipped pixels flipped read right.
std::int64_t all_right(const recall_state& state, int flipped) {
  // Summed in 64 bits, as the count for each letter is already 32 bits wide. Only a row of
  // copies_right that recall_noisy_copies has filled gives a meaningful sum.
  std::int64_t right = 0;
  for (int p = 0; p < state.network.pattern_count; ++p) right += state.copies_right[flipped][p];
  return right;
}

}  // namespace

void character_text(int code, char* text, std::size_t size) {
  // Space to tilde is 32 to 126, so 65 gives "A" and 135 gives "code 135"; a negative code falls
  // through to the last branch.
  if (code >= ' ' && code <= '~')
    std::snprintf(text, size, rm::character, code);
  else if (code >= 0)
    std::snprintf(text, size, rm::code, code);
  else
    std::snprintf(text, size, "%s", rm::no_character);
}

char pixel_shown(double input) { return input >= 0.5 ? rm::pixel_on : rm::pixel_off; }

void write_overflows(const recall_state& state) {
  if (state.exp_overflows == 0) return;
  // Standard output is buffered, so without the flush this message could come before text printed
  // earlier.
  std::fflush(stdout);
  std::fprintf(stderr, rm::exp_overflows, rm::name, state.exp_overflows);
}

void write_header(const recall_state& state) {
  const backprop_record& record = state.record;
  // The end message's count: one past the last presentation.
  const std::int64_t iterations = record.passes.back().iteration + 1;
  std::printf(rm::weights_of, shown_name(state.record_name),
              record.learning_error ? rm::learning_error : rm::training_complete, iterations);
  std::printf(rm::letters_of, state.letters_name, state.network.pattern_count);
  // recall_letters leaves -1 here when the letters cannot be those of the final showing, so 0.0 is
  // a real measurement: no difference at all.
  if (state.largest_difference >= 0.0)
    std::printf(rm::rounded_against_showing, state.largest_difference);
  else if (record.end == record_end::inside_final)
    std::fputs(rm::rounded_without_showing, stdout);
  else
    std::fputs(rm::rounded_only, stdout);
}

void write_letters(const recall_state& state) {
  const backprop_state& network = state.network;
  int right = 0;
  for (int p = 0; p < network.pattern_count; ++p) {
    std::printf(rm::letter_heading, pattern_name(p, network.desired_output[p]).c_str());
    const int code = code_of(state.response[p]);
    // The outputs, the bits and the verdict stand beside the first three grid lines; the lines
    // below hold pixels only.
    for (int line = 0; line < line_count; ++line) {
      std::fputs(rm::grid_indent, stdout);
      for (int column = 0; column < line_length; ++column)
        std::putchar(pixel_shown(state.letters[p][line * line_length + column]));
      if (line == 0) {
        std::fputs(rm::outputs_label, stdout);
        for (const double output : state.response[p]) std::printf(rm::output_value, output);
      } else if (line == 1) {
        std::fputs(rm::bits_label, stdout);
        // Output neurode 0 is the highest bit, so it is printed first: code 65 shows as 0 1 0 0 0
        // 0 0 1.
        for (int k = 0; k < output_count; ++k)
          std::printf(rm::bit_value, (code >> (output_count - 1 - k)) & 1);
      } else if (line == 2) {
        char reads_as[16];
        char wanted[16];
        character_text(code, reads_as, sizeof reads_as);
        // Desired outputs that are not all 0 or 1 give -1, shown as "no character". Such a letter
        // is never right, as code_of gives 0 to 255.
        character_text(spelled_code(network.desired_output[p]), wanted, sizeof wanted);
        std::printf(rm::verdict, reads_as, wanted, state.right[p] ? rm::right : rm::wrong);
      }
      std::fputs(rm::line_end, stdout);
    }
    if (state.right[p]) ++right;
  }
  std::printf(rm::read_right, right, network.pattern_count);
}

void write_noise_runs(const recall_state& state) {
  const int count = state.network.pattern_count;
  // Widened before the multiplication, so the product is formed in 64 bits.
  const std::int64_t all_trials = static_cast<std::int64_t>(state.trials) * count;
  // Without --curve, recall_with_noise fills the row of state.flipped alone, so no other row may
  // be read here.
  if (!state.curve) {
    std::printf(rm::noise_heading, state.flipped, state.trials, state.seed);
    for (int p = 0; p < count; ++p) {
      const std::string name = pattern_name(p, state.network.desired_output[p]);
      const std::int32_t right = state.copies_right[state.flipped][p];
      std::printf(rm::noise_row, name.c_str(), static_cast<std::int64_t>(right),
                  static_cast<std::int64_t>(state.trials), percent(right, state.trials));
    }
    const std::int64_t right = all_right(state, state.flipped);
    std::printf(rm::noise_row, rm::all_letters, right, all_trials, percent(right, all_trials));
    return;
  }
  std::printf(rm::curve_heading, state.trials, state.seed);
  for (int flipped = 0; flipped <= state.flipped; ++flipped) {
    const std::int64_t right = all_right(state, flipped);
    std::printf(rm::curve_row, flipped, right, all_trials, percent(right, all_trials));
    // Rounded to the nearest mark, halves upwards: 5 right of 100 is 1.5, drawn as 2 marks, while
    // 1 of 100 is 0.3 and draws none.
    const auto bar =
        std::lround(bar_width * static_cast<double>(right) / static_cast<double>(all_trials));
    for (long n = 0; n < bar; ++n) std::putchar(rm::bar);
    std::fputs(rm::line_end, stdout);
  }
}
