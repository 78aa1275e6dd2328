// The set-up sequence and the menu.
#include "outstar/session.hpp"

#include <cstdio>

#include "common/console.hpp"
#include "outstar/constants.hpp"
#include "outstar/display.hpp"
#include "outstar/dynamics.hpp"
#include "outstar/messages.hpp"
#include "outstar/pattern_file.hpp"
#include "outstar/trace_rows.hpp"
#include "trace_table/trace_table.hpp"

void set_up_network(outstar_state& state) {
  // A failed read has printed its message; the set-up goes on all the same.
  read_pattern_file(state);
  seed_weights(state);
  seed_activity(state);
  list_weights(state);
  state.current_time = 0;
  trace_grid(state, outstar_messages::trace_start, 0);
  write_out_trace(state.trace);  // the constants dialogue reads next
  show_grid(state);
  change_constants(state);
}

std::int16_t ask_choice() {
  std::fputs(outstar_messages::menu, stdout);
  std::fputs(outstar_messages::choice_prompt, stdout);
  const std::int16_t choice = read_integer();
  std::printf(outstar_messages::selection_was, choice);
  return choice;
}
