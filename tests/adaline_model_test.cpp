// The adaline model: the response to each pattern and the weight adjustment.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "adaline/model.hpp"
#include "tests/test_support.hpp"

namespace {

// A state with both patterns, divisors and answers set up, and zero weights.
class AdalineModel : public testing::Test {
 protected:
  void SetUp() override {
    build_patterns(state);
    set_answers(state);
  }

  adaline_state state{};
};

TEST_F(AdalineModel, ZeroWeightsRespondPlusOneToBoth) {
  EXPECT_EQ(1.0, compute_response(state, 0));
  EXPECT_EQ(1.0, compute_response(state, 1));
}

TEST_F(AdalineModel, ResponseIsTheSignOfTheWeightedSum) {
  state.weights[2][2] = -0.001;  // a cell of pattern 0 only
  EXPECT_EQ(-1.0, compute_response(state, 0));
  EXPECT_EQ(1.0, compute_response(state, 1));
  state.weights[1][1] = 0.001;  // shared by both: the sum of pattern 0 is exactly 0.0
  EXPECT_EQ(1.0, compute_response(state, 0));
}

TEST_F(AdalineModel, AdjustmentMovesOnlyThePatternsCells) {
  struct {
    std::int16_t p;
    double response;
    double change;  // of each weight under the pattern's 1.0 cells
  } const cases[] = {{0, 1.0, -0.04}, {1, -1.0, 0.04}, {0, -1.0, 0.0}, {1, 1.0, 0.0}};
  for (const auto& c : cases) {
    for (auto& row : state.weights)
      for (double& w : row) w = 0.5;
    adjust_weights(state, c.p, c.response);
    const auto& pattern = state.patterns[c.p];
    for (int r = 0; r < grid_size; ++r)
      for (int col = 0; col < grid_size; ++col)
        EXPECT_DOUBLE_EQ(pattern[r][col] == 1.0 ? 0.5 + c.change : 0.5, state.weights[r][col])
            << "pattern " << c.p << " response " << c.response << " cell " << r << "," << col;
  }
}

// Set up in a scratch folder, so that "kelscript" lands there; standard input is at its
// end, so the pause returns.
TEST(AdalineSetUp, KelscriptIsCreatedEmpty) {
  const scratch_folder folder;
  ASSERT_NE(nullptr, std::freopen("/dev/null", "r", stdin));
  adaline_state state{};
  std::int16_t status = -1;
  printed_by([&] { status = set_up_patterns(state); });
  EXPECT_EQ(0, status);
  ASSERT_NE(nullptr, state.script_file);
  std::fclose(state.script_file);
  std::FILE* file = std::fopen("kelscript", "r");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(EOF, std::getc(file));
  std::fclose(file);
}

}  // namespace
