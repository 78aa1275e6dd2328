// The program-wide state of outstar: the five constants of the Grossberg equations and
// the 7 by 10 grid that one source neurode, the outstar, stimulates. One instance lives
// for the whole run. Grids are indexed [column][row]: column 0..6 runs across, row 0..9
// runs down.
#pragma once

#include <cstdint>
#include <limits>

#include "common/random_source.hpp"
#include "trace_table/trace_table.hpp"

inline constexpr int grid_columns = 7;
inline constexpr int grid_rows = 10;

struct outstar_state {
  double A = 0.9;  // activation decay time constant; any value, none is refused
  double T = 0.0;  // activity threshold
  // Transmission time to the grid in steps; outside 0..longest_delay (15) no signal.
  std::int16_t t0 = 1;
  double F = 0.01;  // learning decay ("forgetting") constant
  double G = 0.2;   // learning gain constant
  // The pattern a train run presses onto the grid; every cell 0 or 1.
  std::int16_t desired_pattern[grid_columns][grid_rows];
  // Weight of the connection from the outstar to each grid neurode; seeded in
  // -0.25..0.25, then unbounded. Never an infinity or not a number.
  double weights[grid_columns][grid_rows];
  // Activity of each grid neurode; seeded in 0..0.5, then unbounded, may be negative.
  double activity[grid_columns][grid_rows];
  // Bit k: the outstar fired k steps ago; bit 0 is the current step. Kept across resets.
  std::uint16_t firing_history;
  // Number of the current time step; 0 after each set-up, -1 after a first run of 0.
  std::int16_t current_time;
  // Draws the initial weights and activities; seeded by seed_weights.
  random_source random;
  // The trace asked for by --trace, open for the whole run; without it, none.
  trace_table trace;
};

// The largest t0 that still reaches the grid: the oldest step firing_history remembers.
inline constexpr int longest_delay =
    std::numeric_limits<decltype(outstar_state::firing_history)>::digits - 1;
