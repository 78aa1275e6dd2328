// The outstar's dynamics. Every increment is built up in the order written and added
// once: the printed activities and weights depend on it. Each stored result is checked:
// with only sums and products, a value that overflowed anywhere on the way is no
// longer finite at the end.
#include "outstar/dynamics.hpp"

#include <cstdio>

#include "common/console.hpp"
#include "common/floating_point.hpp"
#include "common/messages.hpp"
#include "common/report_text.hpp"
#include "common/seed_dialogue.hpp"
#include "outstar/display.hpp"
#include "outstar/messages.hpp"

namespace {

// What a run feeds the grid at each step.
struct run_kind {
  const char* prompt;
  std::int16_t fired;     // the outstar fires
  std::int16_t external;  // the desired pattern stimulates the grid
  std::int16_t outstar;   // the delayed outstar signal stimulates the grid
  bool learning;          // the weights learn
};

constexpr run_kind train = {outstar_messages::train_prompt, 1, 1, 1, true};
constexpr run_kind decay = {outstar_messages::decay_prompt, 0, 0, 0, false};
constexpr run_kind test = {outstar_messages::test_prompt, 1, 0, 1, false};

void time_step(outstar_state& state, const run_kind& kind, bool every_step) {
  report_text(stdout).add<outstar_messages::current_time>(state.current_time);
  shift_history(state, kind.fired);
  for (std::int16_t column = 0; column < grid_columns; ++column)
    for (std::int16_t row = 0; row < grid_rows; ++row) {
      update_activation(state, column, row, kind.external, kind.outstar);
      if (kind.learning) update_learning(state, column, row);
    }
  if (every_step) show_grid(state);
  stop_if_output_failed();
  ++state.current_time;
}

void run(outstar_state& state, const run_kind& kind) {
  std::fputs(kind.prompt, stdout);
  std::fputs(outstar_messages::count_hint, stdout);
  const std::int16_t count = read_integer();
  // A negative count asks for the final display only; -32768 stands for 32768 steps.
  const bool every_step = count >= 0;
  const int steps = every_step ? count : -count;
  // A run whose end would pass the largest time takes no step.
  const int end = state.current_time + steps;
  if (end <= INT16_MAX)
    while (state.current_time < end) time_step(state, kind, every_step);
  // The last step's number: the next run numbers its first step with it too.
  state.current_time = static_cast<std::int16_t>(state.current_time - 1);
  if (!every_step) show_grid(state);
}

}  // namespace

void seed_weights(outstar_state& state) {
  ask_seed(state.random, common_messages::seed_prompt);
  for (auto& column : state.weights)
    for (double& weight : column) weight = draw_weight(state.random);
}

void seed_activity(outstar_state& state) {
  for (auto& column : state.activity)
    for (double& activity : column) activity = (draw_random(state.random) / 32767.0) / 2.0;
}

void shift_history(outstar_state& state, std::int16_t fired) {
  state.firing_history = static_cast<std::uint16_t>((state.firing_history << 1) + fired);
}

std::int16_t outstar_signal(const outstar_state& state) {
  if (state.t0 < 0 || state.t0 > longest_delay) return 0;
  return static_cast<std::int16_t>((state.firing_history >> state.t0) & 1u);
}

void update_activation(outstar_state& state, std::int16_t column, std::int16_t row,
                       std::int16_t external, std::int16_t outstar) {
  double& activity = state.activity[column][row];
  double increment = -state.A * activity;
  if (external == 1) increment = state.desired_pattern[column][row] + increment;
  // The threshold is taken from the product, so a silent outstar still gives -T.
  if (outstar == 1)
    increment = (state.weights[column][row] * outstar_signal(state) - state.T) + increment;
  activity = checked(activity + increment);
}

void update_learning(outstar_state& state, std::int16_t column, std::int16_t row) {
  const double activity = state.activity[column][row];
  double& weight = state.weights[column][row];
  // Forgetting is proportional to the activity, not to the weight.
  double increment = -state.F * activity;
  increment = activity * state.G * (outstar_signal(state) - state.T) + increment;
  weight = checked(weight + increment);
}

void train_run(outstar_state& state) { run(state, train); }
void decay_run(outstar_state& state) { run(state, decay); }
void test_run(outstar_state& state) { run(state, test); }
