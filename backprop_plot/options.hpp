// The command line of backprop-plot: the GNU options --help and --version, one of
// --svg, --terminal and --data, and at most one operand, the record's file name; "--"
// ends the options.
#pragma once

#include <optional>

#include "backprop_plot/state.hpp"

// Sets state.output and state.record_name. Nothing when the program is to run; otherwise
// the arguments have been answered and the result is the exit status.
std::optional<int> read_options(int argc, char** argv, plot_state& state);
