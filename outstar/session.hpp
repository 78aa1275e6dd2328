// A session of outstar: the set-up that prepares the network, at program start and at
// each reset, and the operation menu of the training period that follows it.
#pragma once

#include <cstdint>

#include "outstar/state.hpp"

// Pattern file, seed, weights and activities, weight listing, time 0, grid display,
// constants dialogue. The constants and firing_history are kept.
void set_up_network(outstar_state& state);

// Shows the menu, reads the choice and echoes it; any integer is returned as typed.
std::int16_t ask_choice();
