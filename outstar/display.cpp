// The grid display and the weight listing. A picture is assembled whole and handed to
// stdio at once.
#include "outstar/display.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "outstar/messages.hpp"

namespace {

// A cell of the picture: every one is three characters.
constexpr std::size_t cell_length = 3;
static_assert(sizeof outstar_messages::activity_cells[0] == cell_length + 1 &&
              sizeof outstar_messages::desired_cells[0] == cell_length + 1);

std::string_view activity_cell(double activity) {
  int band = 0;
  for (const double bound : activity_band_bounds) band += static_cast<int>(activity >= bound);
  return {outstar_messages::activity_cells[band], cell_length};
}

std::string_view desired_cell(std::int16_t cell) {
  return {outstar_messages::desired_cells[cell == 1 ? 1 : 0], cell_length};
}

// Copies piece to at; the end of the copy.
char* place(char* at, std::string_view piece) {
  std::memcpy(at, piece.data(), piece.size());
  return at + piece.size();
}

constexpr std::size_t row_length = sizeof outstar_messages::row_start - 1 +
                                   2 * static_cast<std::size_t>(grid_columns) * cell_length +
                                   sizeof outstar_messages::gap - 1;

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
    // Each line is assembled here first: its pieces are of known lengths, so none asks
    // for room in text.
    char line[row_length];
    char* at = place(line, outstar_messages::row_start);
    for (const auto& column : state.activity) at = place(at, activity_cell(column[row]));
    at = place(at, outstar_messages::gap);
    for (const auto& column : state.desired_pattern) at = place(at, desired_cell(column[row]));
    text.add_text({line, row_length});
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
