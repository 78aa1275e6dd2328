// The outstar's dynamics. Every increment is built up in the order written and added
// once: the printed activities and weights depend on it. No stored result may overflow:
// with only sums and products, a value that overflowed anywhere on the way is no longer
// finite at the end, so a time step checks its 140 results once, after the last.
#include "outstar/dynamics.hpp"

#include <cstdint>
#include <cstdio>

#include "common/arithmetic_clones.hpp"
#include "common/bit_copy.hpp"
#include "common/console.hpp"
#include "common/floating_point.hpp"
#include "common/messages.hpp"
#include "common/report_text.hpp"
#include "common/seed_dialogue.hpp"
#include "outstar/display.hpp"
#include "outstar/messages.hpp"
#include "outstar/trace_rows.hpp"
#include "trace_table/trace_table.hpp"

namespace {

// What a run feeds the grid at each step.
struct run_kind {
  const char* prompt;
  const char* trace_word;  // the run's kind in the trace
  std::int16_t fired;      // the outstar fires, 0 or 1
  bool external;           // the desired pattern stimulates the grid
  bool outstar;            // the delayed outstar signal stimulates the grid
  bool learning;           // the weights learn
};

constexpr run_kind train = {
    outstar_messages::train_prompt, outstar_messages::trace_train, 1, true, true, true};
constexpr run_kind decay = {
    outstar_messages::decay_prompt, outstar_messages::trace_decay, 0, false, false, false};
constexpr run_kind test = {
    outstar_messages::test_prompt, outstar_messages::trace_test, 1, false, true, false};

// What one time step feeds every grid neurode: the constants and the delayed signal,
// copied out of the state, which the step's stores then cannot change.
struct step_inputs {
  double A;
  double T;
  double F;
  double G;
  double s;       // the delayed outstar signal, 0 or 1
  bool external;  // the run's flags
  bool outstar;
};

step_inputs inputs_of(const outstar_state& state, const run_kind& kind) {
  const double s = outstar_signal(state);
  return {state.A, state.T, state.F, state.G, s, kind.external, kind.outstar};
}

// The activation equation: the grid neurode's new activity. The threshold is taken from
// the product, so a silent outstar still gives -T.
double next_activity(const step_inputs& in, double activity, std::int16_t desired, double weight) {
  double increment = -in.A * activity;
  if (in.external) increment = desired + increment;
  if (in.outstar) increment = (weight * in.s - in.T) + increment;
  return activity + increment;
}

// The learning equation, from the new activity: the new weight. Forgetting is
// proportional to the activity, not to the weight.
double next_weight(const step_inputs& in, double activity, double weight) {
  double increment = -in.F * activity;
  increment = activity * in.G * (in.s - in.T) + increment;
  return weight + increment;
}

// Every grid neurode's activity, then in a train run its weight, column by column;
// false when a result overflowed. The run's flags are known when it is compiled, so the
// loop has no branch, and all it reads besides the grid is in locals.
template <const run_kind& kind>
NEURODES_ARITHMETIC_BODY bool update_grid(outstar_state& state) {
  const step_inputs in = inputs_of(state, kind);
  // Each grid as its 70 cells in storage order: column by column, as the equations go.
  double* activity = &state.activity[0][0];
  double* weight = &state.weights[0][0];
  const std::int16_t* desired = &state.desired_pattern[0][0];
  // The results that are not finite (their exponent bits all ones), counted with integers
  // so that the compiler may add them in any order, four cells at a time.
  constexpr std::uint64_t exponent_bits = 0x7ff0000000000000;
  std::uint64_t not_finite = 0;
  for (int cell = 0; cell < grid_columns * grid_rows; ++cell) {
    activity[cell] = next_activity(in, activity[cell], desired[cell], weight[cell]);
    not_finite += (bit_copy<std::uint64_t>(activity[cell]) & exponent_bits) == exponent_bits;
    if constexpr (kind.learning) {
      weight[cell] = next_weight(in, activity[cell], weight[cell]);
      not_finite += (bit_copy<std::uint64_t>(weight[cell]) & exponent_bits) == exponent_bits;
    }
  }
  return not_finite == 0;
}

// One time step; its time line and, in every-step mode, its picture go into text.
template <const run_kind& kind>
void time_step(outstar_state& state, bool every_step, report_text& text) {
  text.add<outstar_messages::current_time>(state.current_time);
  shift_history(state, kind.fired);
  if (!fastest_copy<update_grid<kind>>(state)) {
    write_out_trace(state.trace);  // the steps before, whole
    report_overflow(&text);
  }
  // The signal the step's outstar term saw: none where the outstar does not stimulate.
  trace_grid(state, kind.trace_word, kind.outstar ? outstar_signal(state) : std::int16_t{0});
  if (every_step) show_grid(state, text);
  end_of_step(text);
  end_of_traced_step(state.trace);
  if (std::ferror(stdout) != 0) write_out_trace(state.trace);  // the program ends next
  stop_if_output_failed();
  ++state.current_time;
}

template <const run_kind& kind>
void run(outstar_state& state) {
  std::fputs(kind.prompt, stdout);
  std::fputs(outstar_messages::count_hint, stdout);
  const std::int16_t count = read_integer();
  // A negative count asks for the final display only; -32768 stands for 32768 steps.
  const bool every_step = count >= 0;
  const int steps = every_step ? count : -count;
  // The run's time lines and pictures, written out a step at a time on a terminal and a
  // full buffer at a time elsewhere.
  report_text text(stdout);
  // A run whose end would pass the largest time takes no step.
  const int end = state.current_time + steps;
  if (end <= INT16_MAX)
    while (state.current_time < end) time_step<kind>(state, every_step, text);
  // The last step's number: the next run numbers its first step with it too.
  state.current_time = static_cast<std::int16_t>(state.current_time - 1);
  if (!every_step) show_grid(state, text);
  write_out_trace(state.trace);  // the menu's reading follows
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

void train_run(outstar_state& state) { run<train>(state); }
void decay_run(outstar_state& state) { run<decay>(state); }
void test_run(outstar_state& state) { run<test>(state); }
