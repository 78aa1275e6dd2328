// The adaptation dialogue. Responses and answers are exactly +1.0 or -1.0, so they are
// compared exactly.
#include "adaline/dialogue.hpp"

#include <cstdio>

#include "adaline/messages.hpp"
#include "adaline/model.hpp"
#include "adaline/trace_rows.hpp"
#include "common/console.hpp"

namespace {

// One adjustment of pattern p with its wrong response, after its heading: shows the new
// weights and returns the response under them.
double adjust_and_show(adaline_state& state, std::int16_t p, double response) {
  adjust_weights(state, p, response);
  std::fputs(adaline_messages::new_weights, stdout);
  show_weights(state);
  const double new_response = compute_response(state, p);
  ++state.adjustments;
  trace_weights(state, p, new_response);
  return new_response;
}

// Adjusts pattern j until it is recognised, without asking: every adjustment with a
// wrong response moves its weighted sum 0.2 towards the answer, so this ends.
void re_check(adaline_state& state, std::int16_t j) {
  double response = compute_response(state, j);
  while (response != state.answers[j]) {
    std::printf(adaline_messages::re_adjusting, j);
    response = adjust_and_show(state, j, response);
  }
}

}  // namespace

void adapt_to_pattern(adaline_state& state, std::int16_t i) {
  std::printf(adaline_messages::beginning_adaptation, i);
  double response = compute_response(state, i);
  std::printf(adaline_messages::response_is, response, state.answers[i]);
  while (response != state.answers[i]) {
    std::printf(adaline_messages::adjusting, i);
    response = adjust_and_show(state, i, response);
    std::printf(adaline_messages::response_is_now, response, state.answers[i]);
    if (response == state.answers[i]) {
      std::fputs(adaline_messages::correctly_identified, stdout);
      break;
    }
    std::fputs(adaline_messages::adjust_again, stdout);
    // Declining leaves pattern i unrecognised, without a message.
    if (read_integer() != 1) break;
  }
  for (std::int16_t j = 0; j < i; ++j) re_check(state, j);
  std::printf(adaline_messages::now_recognizes, i);
}

void show_final_report(const adaline_state& state) {
  std::fputs(adaline_messages::adapted_to_all, stdout);
  std::fputs(adaline_messages::final_weights, stdout);
  show_weights(state);
  std::fputs(adaline_messages::table_heading, stdout);
  for (std::int16_t i = 0; i < 2; ++i)
    std::printf(adaline_messages::table_row, i, state.answers[i], compute_response(state, i));
  std::fputs(adaline_messages::all_learned, stdout);
  std::fputs(adaline_messages::program_complete, stdout);
}
