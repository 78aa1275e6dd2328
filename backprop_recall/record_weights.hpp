// The final weights of a backprop run, from its record: read whole, and put into the
// network that the letters are shown to.
#pragma once

#include "backprop_recall/state.hpp"
#include "text/outcome.hpp"

// Reads state.record_name into state.record and its final weights into state.network:
// done, or failed with the file's name and what is wrong with it.
outcome load_final_weights(recall_state& state);
