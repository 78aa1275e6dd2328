// The final weights of a backprop run, from its record: read whole, and put into the
// network that the letters are shown to.
#pragma once

#include <cstdint>

#include "backprop_recall/state.hpp"

// Reads state.record_name into state.record and its final weights into state.network:
// 0, or -1 after one line on standard error naming the file and what is wrong with it.
std::int16_t load_final_weights(recall_state& state);
