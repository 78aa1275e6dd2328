// The backprop network: seeding, the squashing function and its exponential.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "backprop/network.hpp"
#include "exponential/exponential.hpp"
#include "tests/test_support.hpp"

namespace {

// Pins the random sequence and the order of the draws for seed 1. The 4 by 35 mid weights take the
// first 140 draws, so the first output weight gets the 141st; seeding in another order would break
// these values.
TEST(BackpropNetwork, SeedOneWeights) {
  feed_stdin("1\n");
  backprop_state state{};
  printed_by([&] { seed_network(state); });
  EXPECT_NEAR(-0.2447203, state.mid_weights[0][0], 5e-8);
  EXPECT_NEAR(-0.2480163, state.mid_weights[0][1], 5e-8);
  EXPECT_NEAR(-0.0824229, state.mid_weights[0][2], 5e-8);
  EXPECT_NEAR(0.0754341, state.out_weights[0][0], 5e-8);    // the 141st draw
  // The value fits 346 / 32767 * 0.5 - 0.25, which places the weights in -0.25 to 0.25.
  EXPECT_EQ(-0.2447202978606525, state.mid_weights[0][0]);  // from the draw 346, exactly
}

// The values fit 1 / (1 + exp(-5s)): s = 1 gives 0.99331. At s = 7.5 the exponential is about
// 5e-17, too small to change 1.0 in a double, hence the zero tolerance.
TEST(BackpropNetwork, SquashValues) {
  struct {
    double output;
    double tolerance;
    double s;
  } const cases[] = {
      {0.5, 0.0, 0.0}, {0.99331, 5e-6, 1.0}, {0.00669, 5e-6, -1.0},
      {1.0, 0.0, 7.5}, {1.0, 0.0, 100.0},    {1.0, 0.0, 1e300},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.output, squash(c.s), c.tolerance) << "s = " << c.s;
}

TEST(BackpropNetwork, AllZeroWeightsGiveOneHalfEverywhere) {
  backprop_state state{};
  forward_pass(state, 0);
  for (const double output : state.mid_output) EXPECT_EQ(0.5, output);
  for (const double output : state.actual_output) EXPECT_EQ(0.5, output);
}

// The upper cut-off case lies just below the logarithm of DBL_MAX, about 709.7827, and yields
// DBL_MAX with a report. At the lower one the result becomes 0.0 silently. The cases 709.78 and
// -708.3 lie just inside and must equal std::exp.
TEST(Exponential, BoundsAndTheOverflowReport) {
  struct {
    double value;
    bool report;
    double x;
  } const cases[] = {
      {DBL_MAX, true, 709.7822265625},
      {DBL_MAX, true, 1e300},
      {std::exp(709.78), false, 709.78},
      {std::exp(1.5), false, 1.5},
      {std::exp(-708.3), false, -708.3},
      {0.0, false, -708.39599609375},
      {0.0, false, -1e300},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const double value = exponential(c.x);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.value, value) << "x = " << c.x;
    EXPECT_EQ(c.report ? "exp: OVERFLOW error\n" : "", reported) << "x = " << c.x;
  }
}

// With the gain of 5, -142 asks for exp(710), which is past the upper bound. The exponential
// returns DBL_MAX, and its reciprocal is tiny but still above zero.
TEST(Exponential, SquashOfAVeryNegativeInputPrintsAsZero) {
  testing::internal::CaptureStderr();
  const double output = squash(-142.0);
  EXPECT_EQ("exp: OVERFLOW error\n", testing::internal::GetCapturedStderr());
  char printed[16];
  std::snprintf(printed, sizeof printed, "%6.3F", output);
  EXPECT_STREQ(" 0.000", printed);
  EXPECT_GT(output, 0.0);
}

}  // namespace
