// The record file of a run: opened, read whole, and what the reading found told.
#pragma once

#include "backprop_plot/outcome.hpp"
#include "backprop_plot/record.hpp"
#include "backprop_plot/state.hpp"

// Reads the record named name ("-" for standard input; a pipe or FIFO is read as a file
// is) into record: done when there is a whole pass to draw. Else failed with the file's
// name and, for a file that is not a record, the line and what backprop writes there;
// a read error, wherever it falls, with its reason.
outcome load_record(const char* name, backprop_record& record);

// For a record cut short, one line on standard error: where it ends, what was drawn (or,
// for --data, written) and which files of an earlier record were removed.
void report_record_end(const plot_state& state);
