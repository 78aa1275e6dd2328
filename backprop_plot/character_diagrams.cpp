// The character diagrams. Sizes are shown in quarters of the layer's largest: ".", "o",
// "O", "@" up to 1/4, 1/2, 3/4 and all of it; a weight of 0 is left blank.
#include "backprop_plot/character_diagrams.hpp"

#include <cmath>

#include "backprop_plot/messages.hpp"
#include "backprop_plot/picture_texts.hpp"
#include "backprop_record/pattern_names.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

namespace {

// Each cell is three characters wide, blank ones included, so that the columns stay aligned.
// Returning early on 0 also avoids dividing 0 by 0 in a layer whose weights are all 0.
void append_cell(std::string& text, double weight, double largest) {
  if (weight == 0.0) {
    text += "   ";
    return;
  }
  // With a largest of 1.0, a weight of -0.3 gives 1.2, rounded up to 2, hence index 1 and " -o".
  // The bounds below keep the index within the four glyphs.
  const double quarters = std::ceil(4.0 * std::fabs(weight) / largest);
  const int glyph = quarters < 1.0 ? 0 : quarters > 4.0 ? 3 : static_cast<int>(quarters) - 1;
  append_format(text, " %c%c", weight > 0.0 ? '+' : '-', ".oO@"[glyph]);
}

}  // namespace

std::string weight_diagrams(const backprop_record& record) {
  const double middle = largest_middle_weight(record);
  const double output = largest_output_weight(record);
  std::string text = pm::diagrams_key;
  append_format(text, pm::middle_diagrams, input_count, middle);
  for (int i = 0; i < middle_count; ++i) append_format(text, pm::middle_neurode, i);
  text += '\n';
  for (int line = 0; line < line_count; ++line) {
    for (const auto& weights : record.mid_weights) {
      for (int c = 0; c < line_length; ++c)
        append_cell(text, weights[line * line_length + c], middle);
      text += pm::grid_gap;
    }
    text += '\n';
  }
  append_format(text, pm::output_diagram, middle_count, output);
  // The 17 spaces ending the diagram's heading put each column number above its cells' signs,
  // since the row labels take 18 characters and each sign follows a space.
  for (int i = 0; i < middle_count; ++i) append_format(text, pm::output_column, i);
  text += '\n';
  for (int k = 0; k < output_count; ++k) {
    append_format(text, pm::output_neurode, k);
    for (int i = 0; i < middle_count; ++i) append_cell(text, record.out_weights[k][i], output);
    text += '\n';
  }
  return text;
}

std::string response_rows(const backprop_record& record) {
  std::string text = pm::responses_key;
  for (int p = 0; p < record.pattern_count; ++p) {
    append_format(text, pm::response_name, pattern_name(record, p).c_str());
    for (const double bit : record.desired_output[p]) {
      // Any other desired value, such as 2, becomes one question mark, so the outputs after it
      // stay aligned.
      if (bit == 0.0 || bit == 1.0)
        append_format(text, pm::desired_bit, bit);
      else
        text += pm::desired_not_a_bit;
    }
    text += pm::final_outputs_gap;
    for (const double output : record.final_output[p])
      append_format(text, pm::final_output, output);
    text += pm::response_end;
  }
  return text;
}
