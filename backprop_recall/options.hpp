// The command line of backprop-recall: --help and --version, --letters, --noise,
// --trials, --seed, --curve and --data, and at most one operand, the record's file
// name; "--" ends the options.
#pragma once

#include <optional>

#include "backprop_recall/state.hpp"

// Sets the options' fields of state. Nothing when the program is to run; otherwise the
// arguments have been answered and the result is the exit status.
std::optional<int> read_options(int argc, char** argv, recall_state& state);
