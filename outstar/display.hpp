// The two console pictures of the grid: the activity picture beside the desired
// pattern, and the listing of the 70 weights. Each printed line is one row of the grid.
#pragma once

#include "common/report_text.hpp"
#include "outstar/state.hpp"

// The activity picture at current_time, in six bands, beside the desired pattern,
// written whole.
void show_grid(const outstar_state& state);

// The same picture, added to text.
void show_grid(const outstar_state& state, report_text& text);

// The 70 weights, a row of seven per line.
void list_weights(const outstar_state& state);
