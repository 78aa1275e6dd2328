// What the record that backprop-plot read lacks of a whole run: a whole pass, without
// which there is nothing to draw, and for a record cut short, the rest, told once what
// could be made of it is out.
#pragma once

#include "backprop_plot/state.hpp"
#include "text/outcome.hpp"

// Done when the record read holds a whole pass to draw; else failed with where it ends.
outcome whole_pass_read(const plot_state& state);

// For a record cut short, one line on standard error: where it ends, what was drawn (or,
// for --data, written) and which files of an earlier record were removed; for a whole
// record of no pattern, that line only where it removed such a file.
void report_missing_parts(const plot_state& state);
