// The set-up sequence that prepares the network, at program start and at each reset,
// and the operation menu.
#pragma once

#include "outstar/state.hpp"

// Pattern file, seed, weights and activities, weight listing, time 0, grid display,
// constants dialogue. The constants and firing_history are kept.
void set_up_network(outstar_state& state);

void show_menu();
