// The program-wide state of adaline: one adaptive linear neurode with 5 by 5 inputs,
// its weights, the two built-in patterns with their answers. One instance lives for
// the whole run; everything starts at zero.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/random_source.hpp"
#include "trace_table/trace_table.hpp"

inline constexpr int grid_size = 5;  // rows, and columns, of the input grid

struct adaline_state {
  // weights[r][c]: weight of the input in row r, column c. Seeded in -16383/16384
  // .. 1.0; each adjustment with a wrong response moves a weight by 0.04.
  double weights[grid_size][grid_size];
  // patterns[p][r][c]: cell of pattern p in row r, column c, 0.0 or 1.0. Pattern 0 is a
  // V in the top three rows, pattern 1 an inverted V.
  double patterns[2][grid_size][grid_size];
  // answers[p]: the desired response to pattern p, -1.0 for 0 and +1.0 for 1.
  double answers[2];
  // divisors[p]: divisor of pattern p's weight change, 5.0 for each: the sum of squares
  // of its cells.
  double divisors[2];
  // The file "kelscript", opened for writing and never written; null where it could
  // not be created (a folder, a FIFO or a device of that name ends the program instead).
  std::FILE* script_file;
  // Draws the initial weights; seeded once, by seed_weights.
  random_source random;
  // The trace asked for by --trace, open for the whole run; without it, none.
  trace_table trace;
  // Adjustments of the weights so far, 0 after the set-up: the trace's step number.
  std::int16_t adjustments;
};
