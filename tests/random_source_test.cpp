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

TEST(RandomSource, SeedIsTakenAsUnsignedSixteenBits) {
  struct {
    std::int16_t seed;
    std::uint32_t state;
  } const cases[] = {{-1, 65535u}, {-32768, 32768u}, {0, 0u}, {32767, 32767u}};
  for (const auto& c : cases) {
    random_source source;
    seed_random(source, c.seed);
    EXPECT_EQ(c.state, source.state) << "seed " << c.seed;
  }
}

TEST(RandomSource, DrawsStayWithinFifteenBits) {
  random_source source;
  seed_random(source, -1);
  for (int n = 0; n < 100000; ++n) {
    const std::int16_t draw = draw_random(source);
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 32767);
  }
}

}  // namespace
