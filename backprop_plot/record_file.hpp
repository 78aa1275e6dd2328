// The record file of a run: opened, read whole, and what the reading found told.
#pragma once

#include <cstdint>

#include "backprop_plot/state.hpp"

// Reads state.record_name into state.record: 0 when there is a whole pass to draw, else
// -1 after one line on standard error naming the file and, for a file that is not a
// record, the line and what backprop writes there. "-" is standard input; a pipe or FIFO
// is read as a file is.
std::int16_t load_record(plot_state& state);

// For a record cut short, one line on standard error: where it ends, what was drawn (or,
// for --data, written) and which files of an earlier record were removed.
void report_record_end(const plot_state& state);
