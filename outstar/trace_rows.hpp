// The rows of outstar's trace: the whole grid at one moment, a row per grid neurode in
// the order of the pictures, row 0 at the top and column 0 on the left.
#pragma once

#include <cstdint>

#include "outstar/state.hpp"

// The grid as it now stands, at current_time, after a step of the run named (or the
// set-up, "start"), whose outstar term saw the signal source (0 or 1).
void trace_grid(outstar_state& state, const char* run, std::int16_t source);
