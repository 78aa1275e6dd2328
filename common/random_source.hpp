// The seeded random source that all three programs draw their initial weights from.
// A linear congruential generator: the same seed always gives the same draws.
#pragma once

#include <cstdint>

struct random_source {
  std::uint32_t state = 1;  // generator state, all 32 bits used; 1 until seeded
};

// Seeds with the 16-bit pattern of the typed seed taken unsigned (-1 seeds as 65535).
void seed_random(random_source& source, std::int16_t seed);

// Next draw, 0 to 32767: bits 16 to 30 of the advanced state.
std::int16_t draw_random(random_source& source);

// A draw from 0 to n - 1 (1 <= n <= 32768), each equally likely: a draw that would make
// some values likelier (one of the last 32768 % n) is drawn again.
std::int16_t draw_below(random_source& source, std::int16_t n);

// A starting weight from the next draw, (draw / 32767 - 0.5) / 2: -0.25 to 0.25.
double draw_weight(random_source& source);
