// The two console pictures of the grid: the activity picture beside the desired
// pattern, and the listing of the 70 weights. Each printed line is one row of the grid.
#pragma once

#include "common/report_text.hpp"
#include "outstar/state.hpp"

// Lower bounds of the activity bands above the lowest, each shown as a character of its
// own; each bound belongs to the higher band. Activities are unbounded: below 0 is the
// lowest band, above 1 the highest.
inline constexpr double activity_band_bounds[] = {0.17, 0.35, 0.5, 0.67, 0.83};

// The activity picture at current_time, in six bands, beside the desired pattern,
// written whole.
void show_grid(const outstar_state& state);

// The same picture, added to text.
void show_grid(const outstar_state& state, report_text& text);

// The 70 weights, a row of seven per line.
void list_weights(const outstar_state& state);
