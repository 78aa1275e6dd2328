// The grid display and the weight listing. A picture is assembled whole and handed to
// stdio at once.
#include "outstar/display.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "outstar/messages.hpp"

namespace {

// Lower bounds of the activity bands above the lowest; each bound belongs to the
// higher band. Activities are unbounded: below 0 is the lowest band, above 1 the highest.
constexpr double band_bounds[] = {0.17, 0.35, 0.5, 0.67, 0.83};

// A cell of the picture: every one is three characters.
constexpr std::size_t cell_length = 3;
static_assert(sizeof outstar_messages::activity_cells[0] == cell_length + 1 &&
              sizeof outstar_messages::desired_cells[0] == cell_length + 1);

std::string_view activity_cell(double activity) {
  int band = 0;
  for (const double bound : band_bounds)
    if (activity >= bound) ++band;
  return {outstar_messages::activity_cells[band], cell_length};
}

std::string_view desired_cell(std::int16_t cell) {
  return {outstar_messages::desired_cells[cell == 1 ? 1 : 0], cell_length};
}

}  // namespace

void show_grid(const outstar_state& state) {
  report_text picture(stdout);
  show_grid(state, picture);
}

void show_grid(const outstar_state& state, report_text& text) {
  text.add<outstar_messages::pattern_at_time>(state.current_time);
  text.add_text(outstar_messages::scale);
  text.add_text(outstar_messages::grid_headings);
  for (int row = 0; row < grid_rows; ++row) {
    text.add_text(outstar_messages::row_start);
    for (const auto& column : state.activity) text.add_text(activity_cell(column[row]));
    text.add_text(outstar_messages::gap);
    for (const auto& column : state.desired_pattern) text.add_text(desired_cell(column[row]));
  }
  text.add_text(outstar_messages::line_end);
}

void list_weights(const outstar_state& state) {
  std::fputs(outstar_messages::weights_heading, stdout);
  for (int row = 0; row < grid_rows; ++row) {
    std::fputs(outstar_messages::line_end, stdout);
    for (const auto& column : state.weights) std::printf(outstar_messages::weight, column[row]);
  }
  std::fputs(outstar_messages::weights_end, stdout);
}
