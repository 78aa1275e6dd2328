// The character diagrams. Sizes are shown in quarters of the layer's largest: ".", "o",
// "O", "@" up to 1/4, 1/2, 3/4 and all of it; a weight of 0 is left blank.
#include "backprop_plot/character_diagrams.hpp"

#include <cmath>

#include "backprop_plot/messages.hpp"
#include "backprop_plot/tables.hpp"

namespace {

void write_cell(std::FILE* out, double weight, double largest) {
  if (weight == 0.0) {
    std::fputs("   ", out);
    return;
  }
  const double quarters = std::ceil(4.0 * std::fabs(weight) / largest);
  const int glyph = quarters < 1.0 ? 0 : quarters > 4.0 ? 3 : static_cast<int>(quarters) - 1;
  std::fprintf(out, " %c%c", weight > 0.0 ? '+' : '-', ".oO@"[glyph]);
}

}  // namespace

void write_character_diagrams(std::FILE* out, const backprop_record& record) {
  const double middle = largest_middle_weight(record);
  const double output = largest_output_weight(record);
  std::fputs(plot_messages::diagrams_key, out);
  std::fprintf(out, plot_messages::middle_diagrams, middle);
  for (int i = 0; i < middle_count; ++i) std::fprintf(out, plot_messages::middle_neurode, i);
  std::fputc('\n', out);
  for (int line = 0; line < line_count; ++line) {
    for (int i = 0; i < middle_count; ++i) {
      for (int c = 0; c < line_length; ++c)
        write_cell(out, record.mid_weights[i][line * line_length + c], middle);
      std::fputs(plot_messages::grid_gap, out);
    }
    std::fputc('\n', out);
  }
  std::fprintf(out, plot_messages::output_diagram, output);
  for (int k = 0; k < output_count; ++k) {
    std::fprintf(out, plot_messages::output_neurode, k);
    for (int i = 0; i < middle_count; ++i) write_cell(out, record.out_weights[k][i], output);
    std::fputc('\n', out);
  }
}
