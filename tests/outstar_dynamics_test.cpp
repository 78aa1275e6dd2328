// The outstar's update laws and the delayed signal.
#include <gtest/gtest.h>

#include "outstar/dynamics.hpp"

namespace {

// One grid neurode, (2, 3), with activity 0.3, weight 0.1 and pattern cell 1.
outstar_state worked_example() {
  outstar_state state{};
  state.activity[2][3] = 0.3;
  state.weights[2][3] = 0.1;
  state.desired_pattern[2][3] = 1;
  state.firing_history = 1;  // the outstar fired this step; with t0 = 0, s = 1
  state.t0 = 0;
  return state;
}

TEST(OutstarDynamics, TrainThenTestStepOfTheWorkedExample) {
  outstar_state state = worked_example();
  update_activation(state, 2, 3, 1, 1);
  update_learning(state, 2, 3);
  EXPECT_NEAR(1.13, state.activity[2][3], 1e-12);
  EXPECT_NEAR(0.3147, state.weights[2][3], 1e-12);

  update_activation(state, 2, 3, 0, 1);  // a test step learns nothing
  EXPECT_NEAR(0.4277, state.activity[2][3], 1e-12);
  EXPECT_NEAR(0.3147, state.weights[2][3], 1e-12);
}

TEST(OutstarDynamics, LearningWithoutSignalOnlyForgets) {
  outstar_state state = worked_example();
  state.firing_history = 0;  // s = 0
  update_learning(state, 2, 3);
  EXPECT_NEAR(0.097, state.weights[2][3], 1e-15);  // -F x activity
}

TEST(OutstarDynamics, DecayMultipliesByOneMinusA) {
  outstar_state state = worked_example();
  update_activation(state, 2, 3, 0, 0);
  EXPECT_NEAR(0.03, state.activity[2][3], 1e-15);
  EXPECT_EQ(0.1, state.weights[2][3]);
}

TEST(OutstarDynamics, ThresholdIsTakenFromTheProduct) {
  outstar_state state = worked_example();
  state.T = 0.05;
  state.firing_history = 0;  // s = 0: a set outstar flag still gives -T
  update_activation(state, 2, 3, 0, 1);
  EXPECT_NEAR(-0.02, state.activity[2][3], 1e-15);
}

TEST(OutstarDynamics, FlagsCountOnlyWhenOne) {
  outstar_state state = worked_example();
  update_activation(state, 2, 3, 2, -1);
  EXPECT_NEAR(0.03, state.activity[2][3], 1e-15);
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

TEST(OutstarDynamicsDeathTest, OverflowStopsWithTheReport) {
  outstar_state state = worked_example();
  state.activity[2][3] = 1e308;
  state.A = -1e10;
  EXPECT_EXIT(update_activation(state, 2, 3, 1, 1), testing::ExitedWithCode(3),
              "^Floating point error: Overflow\\.$");
  state.activity[2][3] = 1e300;
  state.G = 1e300;
  EXPECT_EXIT(update_learning(state, 2, 3), testing::ExitedWithCode(3),
              "^Floating point error: Overflow\\.$");
}

}  // namespace
