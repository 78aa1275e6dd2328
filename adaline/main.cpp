// adaline: one adaptive linear neurode learns two built-in 5 by 5 patterns, asking
// before each further adjustment, and ends with a table of answers and outputs.
#include <cstdio>

#include "adaline/dialogue.hpp"
#include "adaline/messages.hpp"
#include "adaline/model.hpp"
#include "adaline/trace_rows.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "trace_table/trace_table.hpp"

int main(int argc, char** argv) {
  set_up_console();
  const char* trace_file = nullptr;
  if (const auto status = read_trace_option(
          argc, argv, {adaline_messages::name, adaline_messages::synopsis, adaline_messages::help},
          trace_file))
    return *status;
  static adaline_state state{};
  if (open_trace(state.trace, adaline_messages::name, trace_file, adaline_messages::trace_header) !=
      0)
    return exit_status::failure;

  seed_weights(state);
  if (set_up_patterns(state) != 0) return exit_status::failure;
  set_answers(state);
  // Step 0: the initial weights and the response to pattern 0, the first adapted.
  trace_weights(state, 0, compute_response(state, 0));
  std::fputs(adaline_messages::initial_weights, stdout);
  show_weights(state);
  std::fputs(adaline_messages::line_end, stdout);

  // Pattern 1 is followed by the re-check of pattern 0.
  adapt_to_pattern(state, 0);
  adapt_to_pattern(state, 1);

  show_final_report(state);
  const std::int16_t traced = close_trace(state.trace);
  if (flush_standard_output() != 0 || traced != 0) return exit_status::failure;
  return exit_status::success;
}
