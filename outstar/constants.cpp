// The constants dialogue. Reals are typed as single-precision values and widened
// (0.9 typed is stored as 0.8999999761581421); nothing typed is refused.
#include "outstar/constants.hpp"

#include <cstdio>

#include "common/console.hpp"
#include "outstar/messages.hpp"

namespace {

double ask_real(const char* prompt) {
  std::fputs(prompt, stdout);
  return read_real();
}

}  // namespace

// Ends with the question but does not read the answer: the caller must read it next.
void show_constants(const outstar_state& state, constants_group group) {
  if (group == constants_group::activation) {
    std::fputs(outstar_messages::activation_constants, stdout);
    std::printf(outstar_messages::show_A, state.A);
    std::printf(outstar_messages::show_T, state.T);
    // The format must take an int, which the 16-bit t0 is promoted to, while those of A and T must
    // take a double.
    std::printf(outstar_messages::show_t0, state.t0);
  } else {
    std::fputs(outstar_messages::learning_constants, stdout);
    std::printf(outstar_messages::show_F, state.F);
    std::printf(outstar_messages::show_G, state.G);
  }
  std::fputs(outstar_messages::change_question, stdout);
}

void change_constants(outstar_state& state) {
  show_constants(state, constants_group::activation);
  // Every answer but 0, negative ones included, means yes.
  while (read_integer() != 0) {
    state.A = ask_real(outstar_messages::new_A);
    state.T = ask_real(outstar_messages::new_T);
    std::fputs(outstar_messages::new_t0, stdout);
    // Stored unchecked: outstar_signal gives 0 for a delay below 0 or above longest_delay. A t0 of
    // 2 picks bit 2 of the history, the firing two steps back.
    state.t0 = read_integer();
    // Prints the question again, which the loop's condition then answers.
    show_constants(state, constants_group::activation);
  }
  show_constants(state, constants_group::learning);
  // The T set above counts here too, since learning scales G by the signal less T.
  while (read_integer() != 0) {
    state.F = ask_real(outstar_messages::new_F);
    state.G = ask_real(outstar_messages::new_G);
    show_constants(state, constants_group::learning);
  }
}
