// The seeded random source: state = state * 22695477 + 1, modulo 2^32.
#include "common/random_source.hpp"

// Bounded draws and weights all step the one state in source through draw_random, so adding or
// reordering draws changes what follows.
void seed_random(random_source& source, std::int16_t seed) {
  source.state = static_cast<std::uint16_t>(seed);
}

std::int16_t draw_random(random_source& source) {
  source.state = source.state * 22695477u + 1u;
  return static_cast<std::int16_t>((source.state >> 16) & 0x7FFFu);
}

std::int16_t draw_below(random_source& source, std::int16_t n) {
  // For n = 10 the limit is 32760: draws 32760 to 32767 would favour remainders 0 to 7.
  const int limit = 32768 - 32768 % n;
  int draw = 0;
  do draw = draw_random(source);
  while (draw >= limit);
  return static_cast<std::int16_t>(draw % n);
}

double draw_weight(random_source& source) { return (draw_random(source) / 32767.0 - 0.5) / 2.0; }
