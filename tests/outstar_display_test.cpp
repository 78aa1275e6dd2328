// The grid display's activity bands and the weight listing's fields.
#include <gtest/gtest.h>

#include <string>

#include "outstar/display.hpp"
#include "tests/test_support.hpp"

namespace {

// The three-character cell that show_grid prints for activity[column][row].
std::string cell_of(const std::string& picture, int column, int row) {
  // Starts at the heading and moves to the next line row + 1 times, so row 0 is the line just
  // below it. The 5 skips the left margin and each column takes 3 characters: column 2 of row 1
  // begins 11 characters into the second line.
  std::size_t at = picture.find("Desired pattern is:");
  for (int r = 0; r <= row; ++r) at = picture.find('\n', at) + 1;
  return picture.substr(at + 5 + 3 * static_cast<std::size_t>(column), 3);
}

// Each band includes its lower bound, so every bound is paired with a value just under it.
// Anything below 0.17, negatives too, is blank, and from 0.83 up the sign stays "%", even at 250.
TEST(OutstarDisplay, ActivityBandsAtTheirBounds) {
  struct {
    const char* cell;
    double activity;
  } const cases[] = {
      {"   ", -3.0},   {"   ", 0.0},    {"   ", 0.1699}, {" . ", 0.17},   {" . ", 0.3499},
      {" _ ", 0.35},   {" _ ", 0.4999}, {" o ", 0.5},    {" o ", 0.6699}, {" O ", 0.67},
      {" O ", 0.8299}, {" % ", 0.83},   {" % ", 1.0},    {" % ", 250.0},
  };
  outstar_state state{};
  // The cases fill the grid row by row, so one picture shows them all: with seven columns, case 9
  // (0.67) lands in column 2 of row 1.
  for (std::size_t n = 0; n < std::size(cases); ++n)
    state.activity[n % grid_columns][n / grid_columns] = cases[n].activity;
  const std::string picture = printed_by([&] { show_grid(state); });
  for (std::size_t n = 0; n < std::size(cases); ++n)
    EXPECT_EQ(cases[n].cell, cell_of(picture, static_cast<int>(n % grid_columns),
                                     static_cast<int>(n / grid_columns)))
        << "activity " << cases[n].activity;
}

TEST(OutstarDisplay, PictureLayout) {
  outstar_state state{};
  state.current_time = -1;
  state.desired_pattern[0][0] = 1;
  state.desired_pattern[6][9] = 1;
  state.activity[6][0] = 0.9;
  // A margin of 5, seven blank cells of 3 for the activity, a gap of 19, and seven more cells for
  // the desired pattern.
  const std::string blank_row =
      "\n     " + std::string(21, ' ') + std::string(19, ' ') + std::string(21, ' ');
  std::string expected =
      "\n  Current pattern and activity at time -1:"
      "\n Scale (0.0 to 1.0):  '  .  _  o  O  %' \n"
      "\n Grid activity is:                     Desired pattern is:";
  // Row 0 has its activity in the last column and its desired cell in the first, so swapped halves
  // or a mirrored row would show.
  expected += "\n     " + std::string(18, ' ') + " % " + std::string(19, ' ') + " % " +
              std::string(18, ' ');
  for (int row = 1; row < 9; ++row) expected += blank_row;
  expected +=
      "\n     " + std::string(21, ' ') + std::string(19, ' ') + std::string(18, ' ') + " % ";
  expected += "\n";
  EXPECT_EQ(expected, printed_by([&] { show_grid(state); }));
}

TEST(OutstarDisplay, WeightListingWidensItsField) {
  outstar_state state{};
  state.weights[0][0] = -0.25;
  state.weights[1][0] = -12.5;
  state.weights[2][0] = 0.0004;
  state.weights[3][0] = -0.0004;
  const std::string listing = printed_by([&] { list_weights(state); });
  const std::string heading = "\n  The current weights for the grid neurodes are:\n";
  ASSERT_EQ(heading, listing.substr(0, heading.size()));
  // The row begins with its own newline, so the search for its end starts one character later.
  const std::string first_row =
      listing.substr(heading.size(), listing.find('\n', heading.size() + 1) - heading.size());
  // Three decimals in a field that grows when needed: -12.500 takes one character more than the
  // others. A small negative weight keeps its sign as -0.000.
  EXPECT_EQ(std::string("\n") + " -0.250 " + " -12.500 " + "  0.000 " + " -0.000 " + "  0.000 " +
                "  0.000 " + "  0.000 ",
            first_row);
  EXPECT_EQ("\n\n", listing.substr(listing.size() - 2));
  // Ten rows of a newline and seven 8-character fields make 570, plus 1 for the widened field and
  // 2 for the closing newlines.
  EXPECT_EQ(heading.size() + std::size_t{10} * (1 + 7 * 8) + 1 + 2,
            listing.size());  // one line a row
}

}  // namespace
