// The set-up sequence and the menu.
#include "outstar/network.hpp"

#include <cstdio>

#include "outstar/constants.hpp"
#include "outstar/display.hpp"
#include "outstar/dynamics.hpp"
#include "outstar/messages.hpp"
#include "outstar/pattern_file.hpp"

void set_up_network(outstar_state& state) {
  // A failed read has printed its message; the set-up goes on all the same.
  read_pattern_file(state);
  seed_weights(state);
  seed_activity(state);
  list_weights(state);
  state.current_time = 0;
  show_grid(state);
  change_constants(state);
}

void show_menu() { std::fputs(outstar_messages::menu, stdout); }
