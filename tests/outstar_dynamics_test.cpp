// The outstar's time steps, as its three runs take them, and the delayed signal.
#include <gtest/gtest.h>

#include "outstar/dynamics.hpp"
#include "tests/test_support.hpp"

namespace {

using run_operation = void (*)(outstar_state&);

// Runs one time step of the run, as a person who typed 1 at its prompt.
void one_step(run_operation run, outstar_state& state) {
  feed_stdin("1\n");
  printed_by([&] { run(state); });
}

// One grid neurode, (2, 3), with activity 0.3, weight 0.1 and pattern cell 1; every other
// cell 0. With t0 = 0 the grid meets the outstar's firing of this step; with t0 = 1 that
// of the step before, when it was silent.
outstar_state worked_example(std::int16_t t0) {
  outstar_state state{};
  state.activity[2][3] = 0.3;
  state.weights[2][3] = 0.1;
  state.desired_pattern[2][3] = 1;
  state.t0 = t0;
  return state;
}

TEST(OutstarDynamics, OneStepOfEachRunOnTheWorkedExample) {
  struct {
    double activity;
    double weight;
    const char* what;
    run_operation run;
    std::int16_t t0;
    double T;
  } const cases[] = {
      {1.13, 0.3147, "train", train_run, 0, 0.0},
      {1.03, 0.0897, "train, outstar silent: the weight only forgets", train_run, 1, 0.0},
      {0.13, 0.1, "test: nothing learnt", test_run, 0, 0.0},
      {-0.02, 0.1, "test, outstar silent: still -T", test_run, 1, 0.05},
      {0.03, 0.1, "decay: times 1 - A", decay_run, 0, 0.0},
  };
  for (const auto& c : cases) {
    outstar_state state = worked_example(c.t0);
    state.T = c.T;
    one_step(c.run, state);
    EXPECT_NEAR(c.activity, state.activity[2][3], 1e-15) << c.what;
    EXPECT_NEAR(c.weight, state.weights[2][3], 1e-15) << c.what;
    EXPECT_EQ(0, state.current_time) << c.what;  // the number of the run's last step
  }
}

TEST(OutstarDynamics, TrainThenTestStepOfTheWorkedExample) {
  outstar_state state = worked_example(0);
  one_step(train_run, state);
  EXPECT_NEAR(1.13, state.activity[2][3], 1e-15);
  EXPECT_NEAR(0.3147, state.weights[2][3], 1e-15);

  one_step(test_run, state);
  EXPECT_NEAR(0.4277, state.activity[2][3], 1e-15);
  EXPECT_NEAR(0.3147, state.weights[2][3], 1e-15);
}

TEST(OutstarDynamics, DelayedSignal) {
  // firing_history after the shifts: fired 16 steps ago, then silent for 1, then firing.
  struct {
    std::int16_t t0;
    std::uint16_t history;
    std::int16_t signal;
  } const cases[] = {
      {0, 0b1, 1},     {0, 0b10, 0},    {1, 0b10, 1},    {1, 0b01, 0},       {15, 0x8000, 1},
      {15, 0x7FFF, 0}, {16, 0xFFFF, 0}, {-1, 0xFFFF, 0}, {32767, 0xFFFF, 0}, {-32768, 0xFFFF, 0},
  };
  for (const auto& c : cases) {
    outstar_state state{};
    state.t0 = c.t0;
    state.firing_history = c.history;
    EXPECT_EQ(c.signal, outstar_signal(state)) << "t0 " << c.t0 << " history " << c.history;
  }
}

TEST(OutstarDynamics, HistoryShiftsInSixteenBits) {
  outstar_state state{};
  state.firing_history = 0x8001;
  shift_history(state, 1);
  EXPECT_EQ(0x0003, state.firing_history);  // the oldest bit falls off
  shift_history(state, 0);
  EXPECT_EQ(0x0006, state.firing_history);
}

// A result that overflows in any run, in any cell, stops the program with the report.
TEST(OutstarDynamicsDeathTest, OverflowStopsWithTheReport) {
  struct {
    const char* what;
    run_operation run;
    int column;
    int row;
    double activity;
    double A;
    double G;
  } const cases[] = {
      {"train, the activity", train_run, 0, 0, 1e308, -1e10, 0.2},
      {"train, the weight alone", train_run, 6, 9, 1e300, 0.9, 1e300},
      {"test, the activity", test_run, 2, 3, 1e308, -1e10, 0.2},
      {"decay, the activity", decay_run, 6, 9, 1e308, -1e10, 0.2},
  };
  for (const auto& c : cases) {
    outstar_state state = worked_example(0);
    state.activity[c.column][c.row] = c.activity;
    state.A = c.A;
    state.G = c.G;
    EXPECT_EXIT(one_step(c.run, state), testing::ExitedWithCode(3),
                "^Floating point error: Overflow\\.$")
        << c.what;
  }
}

}  // namespace
