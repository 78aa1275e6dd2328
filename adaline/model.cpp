// The adaline model. Sums and weight changes are evaluated term by term in row-major
// order, in exactly the order written: the responses near a sum of 0.0 depend on it.
#include "adaline/model.hpp"

#include <cstdio>

#include "adaline/messages.hpp"
#include "adaline/script_file.hpp"
#include "common/console.hpp"
#include "common/seed_dialogue.hpp"

namespace {

using grid = double[grid_size][grid_size];

// The line end comes before each row, so a heading stays on its own line and the cursor is left
// after the last cell. A caller that needs the last row closed must do it, as show_weights does.
void show_grid(const grid& cells) {
  for (const auto& row : cells) {
    std::fputs(adaline_messages::line_end, stdout);
    for (const double cell : row) std::printf(adaline_messages::cell, cell);
  }
}

// The sample output: both patterns under headings that number them 1 and 2 (every other
// message numbers them 0 and 1).
void show_sample_output(const adaline_state& state) {
  std::fputs(adaline_messages::sample_heading, stdout);
  std::fputs(adaline_messages::input_pattern_1, stdout);
  show_grid(state.patterns[0]);
  std::fputs(adaline_messages::input_pattern_2, stdout);
  show_grid(state.patterns[1]);
}

// The pause: whatever character comes next, a line end included; at the end of input
// it returns at once.
void wait_for_return() {
  std::fputs(adaline_messages::return_to_continue, stdout);
  char ignored = 0;
  read_character(ignored);
}

}  // namespace

void seed_weights(adaline_state& state) {
  ask_seed(state.random, adaline_messages::seed_prompt);
  // A draw of 0 gives 1.0, 16384 gives 0.0 and 32767 gives -16383/16384. Dividing by a power of
  // two keeps these values exact. The loop order fixes which draw goes to which weight, so
  // changing it changes the run for a given seed.
  for (auto& row : state.weights)
    for (double& weight : row) weight = (16384.0 - draw_random(state.random)) / 16384.0;
}

// Clearing every cell first means the assignments below need to name only the cells that are 1.0,
// and a repeated call gives the same patterns.
void build_patterns(adaline_state& state) {
  for (auto& pattern : state.patterns)
    for (auto& row : pattern)
      for (double& cell : row) cell = 0.0;
  state.patterns[0][0][0] = 1.0;
  state.patterns[0][0][4] = 1.0;
  state.patterns[0][1][1] = 1.0;
  state.patterns[0][1][3] = 1.0;
  state.patterns[0][2][2] = 1.0;
  // Cells (1,1) and (1,3) belong to both patterns. Adapting to one therefore shifts the other's
  // sum, which is why earlier patterns are re-checked.
  state.patterns[1][0][2] = 1.0;
  state.patterns[1][1][1] = 1.0;
  state.patterns[1][1][3] = 1.0;
  state.patterns[1][2][0] = 1.0;
  state.patterns[1][2][4] = 1.0;
  // Five cells of 1.0 give a sum of squares of 5.0. A change to the number of marked cells must be
  // matched here, or the step of the weighted sum is no longer 0.2.
  state.divisors[0] = 5.0;
  state.divisors[1] = 5.0;
}

std::int16_t set_up_patterns(adaline_state& state) {
  if (open_script_file(state) != 0) return -1;
  build_patterns(state);
  show_sample_output(state);
  wait_for_return();
  return 0;
}

// The values must be exactly those compute_response can return, since the dialogue loops until the
// two are equal.
void set_answers(adaline_state& state) {
  state.answers[0] = -1.0;
  state.answers[1] = 1.0;
}

void show_weights(const adaline_state& state) {
  show_grid(state.weights);
  std::fputs(adaline_messages::line_end, stdout);
}

double compute_response(const adaline_state& state, std::int16_t p) {
  const grid& pattern = state.patterns[p];
  double s = 0.0;
  for (int r = 0; r < grid_size; ++r)
    for (int c = 0; c < grid_size; ++c) s = pattern[r][c] * state.weights[r][c] + s;
  // A sum of exactly 0.0 counts as +1.0, so all-zero weights would answer +1.0 to both patterns.
  return s >= 0.0 ? 1.0 : -1.0;
}

// The response must come from the current weights. If pattern 0 answers +1.0 instead of -1.0, the
// error is -2.0 and each marked weight changes by 0.1 * -2.0 * 1.0 / 5.0 = -0.04. Five such cells
// lower the sum by 0.2. Weights under cells of 0.0 stay as they are.
void adjust_weights(adaline_state& state, std::int16_t p, double response) {
  const grid& pattern = state.patterns[p];
  const double divisor = state.divisors[p];
  const double error = state.answers[p] - response;
  for (int r = 0; r < grid_size; ++r)
    for (int c = 0; c < grid_size; ++c)
      state.weights[r][c] = ((0.1 * error) * pattern[r][c]) / divisor + state.weights[r][c];
}
