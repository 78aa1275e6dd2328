// The outstar's dynamics: seeding, the firing history that delays the outstar's signal,
// the Grossberg activation and learning equations in discrete time, and the three runs.
#pragma once

#include <cstdint>

#include "outstar/state.hpp"

// Seed prompt and seed, then the 70 weights, column by column.
void seed_weights(outstar_state& state);

// The 70 activities, drawn next, column by column.
void seed_activity(outstar_state& state);

// Records in bit 0 whether the outstar fires (fired is 0 or 1); the oldest bit falls off.
void shift_history(outstar_state& state, std::int16_t fired);

// The outstar's firing of t0 steps ago, 0 or 1, as it reaches the grid now.
std::int16_t outstar_signal(const outstar_state& state);

// Menu operations 1, 2 and 3: each asks for a count of time steps, then runs them.
void train_run(outstar_state& state);
void decay_run(outstar_state& state);
void test_run(outstar_state& state);
