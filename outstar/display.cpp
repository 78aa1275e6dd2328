// The grid display and the weight listing.
#include "outstar/display.hpp"

#include <cstdio>

#include "outstar/messages.hpp"

namespace {

// Lower bounds of the activity bands above the lowest; each bound belongs to the
// higher band. Activities are unbounded: below 0 is the lowest band, above 1 the highest.
constexpr double band_bounds[] = {0.17, 0.35, 0.5, 0.67, 0.83};

const char* activity_cell(double activity) {
  int band = 0;
  for (const double bound : band_bounds)
    if (activity >= bound) ++band;
  return outstar_messages::activity_cells[band];
}

}  // namespace

void show_grid(const outstar_state& state) {
  std::printf(outstar_messages::pattern_at_time, state.current_time);
  std::fputs(outstar_messages::scale, stdout);
  std::fputs(outstar_messages::grid_headings, stdout);
  for (int row = 0; row < grid_rows; ++row) {
    std::fputs(outstar_messages::row_start, stdout);
    for (const auto& column : state.activity) std::fputs(activity_cell(column[row]), stdout);
    std::fputs(outstar_messages::gap, stdout);
    for (const auto& column : state.desired_pattern)
      std::fputs(outstar_messages::desired_cells[column[row] == 1 ? 1 : 0], stdout);
  }
  std::fputs(outstar_messages::line_end, stdout);
}

void list_weights(const outstar_state& state) {
  std::fputs(outstar_messages::weights_heading, stdout);
  for (int row = 0; row < grid_rows; ++row) {
    std::fputs(outstar_messages::line_end, stdout);
    for (const auto& column : state.weights) std::printf(outstar_messages::weight, column[row]);
  }
  std::fputs(outstar_messages::weights_end, stdout);
}
