// What backprop-plot makes of the record it read: whether it holds a pass to draw, and
// where a record cut short ends.
#pragma once

#include "backprop_plot/state.hpp"
#include "text/outcome.hpp"

// Done when the record read holds a whole pass to draw; else failed with where it ends.
outcome whole_pass_read(const plot_state& state);

// For a record cut short, one line on standard error: where it ends, what was drawn (or,
// for --data, written) and which files of an earlier record were removed.
void report_record_end(const plot_state& state);
