// adaline: one adaptive linear neurode learns two built-in 5 by 5 patterns, asking
// before each further adjustment, and ends with a table of answers and outputs.
#include <cstdio>

#include "adaline/dialogue.hpp"
#include "adaline/messages.hpp"
#include "adaline/model.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "common/options.hpp"

int main(int argc, char** argv) {
  set_up_console();
  if (const auto status = answer_options(
          argc, argv, {adaline_messages::name, adaline_messages::synopsis, adaline_messages::help}))
    return *status;
  static adaline_state state{};

  seed_weights(state);
  if (set_up_patterns(state) != 0) return exit_status::failure;
  set_answers(state);
  std::fputs(adaline_messages::initial_weights, stdout);
  show_weights(state);
  std::fputs(adaline_messages::line_end, stdout);

  // Pattern 1 is followed by the re-check of pattern 0.
  adapt_to_pattern(state, 0);
  adapt_to_pattern(state, 1);

  show_final_report(state);
  if (flush_standard_output() != 0) return exit_status::failure;
  return exit_status::success;
}
