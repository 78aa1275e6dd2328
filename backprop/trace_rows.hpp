// The rows of backprop's trace: a pass's errors as its report gives them, a row per
// pattern and one for the total.
#pragma once

#include "backprop/state.hpp"

// The pass just evaluated (the passes-th), whose pattern errors summed to total.
void trace_pass(backprop_state& state, double total);
