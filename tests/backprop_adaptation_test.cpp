// The error measure and the weight adaptation.
#include <gtest/gtest.h>

#include "backprop/adaptation.hpp"
#include "backprop/network.hpp"

namespace {

TEST(BackpropAdaptation, WorkedExampleFromZeroWeights) {
  backprop_state state{};
  for (double& input : state.inputs[0]) input = 0.9;
  const double desired[] = {1, 0, 1, 0, 1, 0, 1, 0};
  for (int k = 0; k < output_count; ++k) state.desired_output[0][k] = desired[k];
  forward_pass(state, 0);
  adapt_weights(state, 0);

  EXPECT_EQ(4.0, state.pattern_error[0]);
  for (const auto& neurode : state.mid_weights)
    for (const double weight : neurode) EXPECT_EQ(0.0, weight);
  for (int k = 0; k < output_count; ++k)
    for (const double weight : state.out_weights[k])
      EXPECT_NEAR(desired[k] == 1 ? 0.075 : -0.075, weight, 1e-15) << "output " << k;
}

TEST(BackpropAdaptation, NoChangeWhenOutputsAreMet) {
  backprop_state state{};
  for (double& output : state.actual_output) output = 0.25;
  for (double& desired : state.desired_output[3]) desired = 0.25;
  for (double& output : state.mid_output) output = 0.5;
  state.out_weights[2][1] = 0.7;
  adapt_weights(state, 3);
  EXPECT_EQ(0.0, state.pattern_error[3]);
  EXPECT_EQ(0.7, state.out_weights[2][1]);
}

TEST(BackpropAdaptation, PatternErrorSumsMagnitudes) {
  backprop_state state{};
  const double desired[] = {1, 0, 3, -2, 0, 1, 0, 0};
  const double actual[] = {0.25, 0.5, 1.0, 0.0, 0.0, 1.0, 0.125, 0.0};
  for (int k = 0; k < output_count; ++k) {
    state.desired_output[1][k] = desired[k];
    state.actual_output[k] = actual[k];
  }
  find_output_errors(state, 1);
  EXPECT_EQ(0.75 + 0.5 + 2.0 + 2.0 + 0.125, state.pattern_error[1]);
  EXPECT_EQ(-2.0, state.out_error[3]);
}

// An output error of 1.0 from zero weights. The divisor is the mid outputs' energy,
// floored at 0.1; the last digit of each change shows the learning rate's extra unit
// above 0.3 (with 0.3 itself, 0.5 would give 0.15).
TEST(BackpropAdaptation, OutputWeightChangeAndItsDivisorFloor) {
  struct {
    double change;
    double mid_output;  // all four
  } const cases[] = {
      {0.30000000000000004, 0.1},    // energy 0.04, floored
      {0.0, 0.0},                    // energy 0, floored
      {0.47400000000000003, 0.158},  // energy 0.099856, floored
      {0.15000000000000002, 0.5},    // energy 1.0
  };
  for (const auto& c : cases) {
    backprop_state state{};
    for (double& output : state.mid_output) output = c.mid_output;
    state.out_error[0] = 1.0;
    adjust_output_weights(state);
    EXPECT_EQ(c.change, state.out_weights[0][0]) << "mid outputs " << c.mid_output;
  }
}

}  // namespace
