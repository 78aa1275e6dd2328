// The console rules: a reading that meets something other than a number asks again,
// and the end of input stops the program with status 1.
#include "common/console.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/test_support.hpp"

namespace {

// The first read_integer() meets "abc", "-x" and a lone "+" in turn. Each costs the whole line, so
// the 12 and the 5 behind them are never returned, and each prompts once. A number leaves the rest
// of its line unread: 7 follows 42 without a prompt.
TEST(Console, NonNumbersAreDiscardedLineByLine) {
  feed_stdin("abc 12\n  -x 5\n+\n 42 7\n2.5 rest\n");
  std::int16_t first = 0;
  std::int16_t second = 0;
  double third = 0.0;
  const std::string shown = printed_by([&] {
    first = read_integer();
    second = read_integer();
    third = read_real();
  });
  EXPECT_EQ(42, first);
  EXPECT_EQ(7, second);
  EXPECT_EQ(2.5, third);
  EXPECT_EQ("\n Please enter a number:  \n Please enter a number:  \n Please enter a number:  ",
            shown);
}

TEST(Console, RealReadingRetriesOnNonNumbers) {
  feed_stdin("inf\nnan 1\n0.9\n");
  double value = 0.0;
  const std::string shown = printed_by([&] { value = read_real(); });
  // The text goes through single precision before it is widened, so the result is 0.9F and a
  // comparison with the double 0.9 would fail.
  EXPECT_EQ(static_cast<double>(0.9F), value);
  EXPECT_EQ("\n Please enter a number:  \n Please enter a number:  ", shown);
}

TEST(Console, CharacterReadingTakesTheLineEnd) {
  feed_stdin("\nx");
  char c = 0;
  EXPECT_EQ(1, read_character(c));
  EXPECT_EQ('\n', c);
  EXPECT_EQ(1, read_character(c));
  EXPECT_EQ('x', c);
  EXPECT_EQ(-1, read_character(c));  // does not stop the program
}

TEST(ConsoleDeathTest, EndOfInputStopsWithStatusOne) {
  // Nothing at all, only blank space, a discarded line with nothing after it, and a sign cut off
  // by the end of input.
  const char* const inputs[] = {"", "  \n\n", "abc\n", "-"};
  for (const char* input : inputs) {
    // The statement runs in a child process, so its input must be fed inside it.
    EXPECT_EXIT(
        {
          feed_stdin(input);
          read_integer();
        },
        testing::ExitedWithCode(1), "")
        << '"' << input << '"';
    EXPECT_EXIT(
        {
          feed_stdin(input);
          read_real();
        },
        testing::ExitedWithCode(1), "")
        << '"' << input << '"';
  }
}

TEST(ConsoleDeathTest, RealBeyondSinglePrecisionIsAnOverflow) {
  EXPECT_EXIT(
      {
        feed_stdin("1e39\n");
        read_real();
      },
      testing::ExitedWithCode(3), "^Floating point error: Overflow\\.$");
}

}  // namespace
