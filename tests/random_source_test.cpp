// The seeded random source: known draws, and the seed taken as its 16-bit pattern.
#include "common/random_source.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RandomSource, FirstDrawsAfterSeedOne) {
  random_source source;
  seed_random(source, 1);
  const std::int16_t expected[] = {346, 130, 10982, 1090, 11656};
  for (const std::int16_t draw : expected) EXPECT_EQ(draw, draw_random(source));
  for (int n = 6; n < 141; ++n) draw_random(source);
  EXPECT_EQ(21327, draw_random(source));  // the 141st
}

TEST(RandomSource, UnseededStateIsOne) {
  random_source unseeded;
  random_source seeded;
  seed_random(seeded, 1);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(draw_random(seeded), draw_random(unseeded));
}

// Worked from state = state * 22695477 + 1 modulo 2^32, draw = bits 16 to 30. A negative
// seed starts from its 16-bit pattern, and about half the draws come from a state with
// bit 31 set, which the draw leaves out.
TEST(RandomSource, FirstDrawsOfEachSeed) {
  struct {
    std::int16_t draws[5];
    std::int16_t seed;
  } const cases[] = {
      {{19674, 22826, 13739, 4027, 10529}, -1},       // from 65535
      {{10010, 11478, 28745, 18943, 27477}, -32768},  // from 32768
      {{0, 346, 130, 10982, 1090}, 0},                // then seed 1's draws
      {{9664, 11694, 17893, 28834, 16911}, 32767},
      {{4155, 30526, 32049, 23353, 29576}, 12},
  };
  for (const auto& c : cases) {
    random_source source;
    seed_random(source, c.seed);
    for (int n = 0; n < 5; ++n)
      EXPECT_EQ(c.draws[n], draw_random(source)) << "seed " << c.seed << ", draw " << n + 1;
  }
}

// Worked from the draws above: a draw of the last 32768 % n values is drawn again (for
// n = 20000, every draw from 20000 up).
TEST(RandomSource, DrawsBelowN) {
  struct {
    std::int16_t values[4];
    std::int16_t n;
    std::int16_t seed;
  } const cases[] = {
      {{31, 25, 27, 5}, 35, 1},                     // 346, 130, 10982, 1090 modulo 35
      {{9664, 11694, 17893, 16911}, 20000, 32767},  // 28834 drawn again
      {{19674, 13739, 4027, 10529}, 20000, -1},     // 22826 drawn again
      {{0, 0, 0, 0}, 1, 12},
  };
  for (const auto& c : cases) {
    random_source source;
    seed_random(source, c.seed);
    for (int n = 0; n < 4; ++n)
      EXPECT_EQ(c.values[n], draw_below(source, c.n)) << "n " << c.n << ", value " << n + 1;
  }
}

}  // namespace
