// outstar: one source neurode learns to recall a 7 by 10 grid pattern. The user trains,
// lets the grid decay and tests it from a menu, then may reset and begin again.
#include <cstdint>
#include <cstdio>

#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "outstar/dynamics.hpp"
#include "outstar/messages.hpp"
#include "outstar/session.hpp"
#include "trace_table/trace_table.hpp"

int main(int argc, char** argv) {
  set_up_console();
  const char* trace_file = nullptr;
  if (const auto status = read_trace_option(
          argc, argv, {outstar_messages::name, outstar_messages::synopsis, outstar_messages::help},
          trace_file))
    return *status;
  static outstar_state state{};
  if (open_trace(state.trace, outstar_messages::name, trace_file, outstar_messages::trace_header) !=
      0)
    return exit_status::failure;

  bool finished = false;
  while (!finished) {
    set_up_network(state);

    // The training period: -1 ends it; an unlisted choice runs nothing and asks again.
    std::int16_t choice = ask_choice();
    while (choice != -1) {
      switch (choice) {
        case 1: train_run(state); break;
        case 2: decay_run(state); break;
        case 3: test_run(state); break;
        default: break;
      }
      choice = ask_choice();
    }

    std::fputs(outstar_messages::session_terminated, stdout);
    std::fputs(outstar_messages::reset_question, stdout);
    // Any answer of 1 or more begins again.
    finished = read_integer() < 1;
  }
  std::fputs(outstar_messages::program_complete, stdout);
  const std::int16_t traced = close_trace(state.trace);
  if (flush_standard_output() != 0 || traced != 0) return exit_status::failure;
  return exit_status::success;
}
