// backprop-recall: the network a backprop run trained, read from its record, asked
// about letters: those of a training set, and noisy copies of them.
#include <cstdio>

#include "backprop_recall/display.hpp"
#include "backprop_recall/letters.hpp"
#include "backprop_recall/messages.hpp"
#include "backprop_recall/options.hpp"
#include "backprop_recall/recall.hpp"
#include "backprop_recall/record_weights.hpp"
#include "backprop_recall/state.hpp"
#include "backprop_recall/tables.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "output_set/stop_signals.hpp"

namespace {

// Every failure is told here, as one line on standard error, after what standard output
// holds (the names of the tables written).
void tell_failure(const outcome& failure) {
  flush_standard_output();
  std::fprintf(stderr, recall_messages::failure_line, recall_messages::name, failure.why().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  set_up_console();
  static recall_state state{};
  if (const auto status = read_options(argc, argv, state)) return *status;

  // Both files are read whole before anything is shown or written.
  outcome loaded = load_final_weights(state);
  if (loaded.ok()) loaded = load_letters(state);
  if (!loaded.ok()) {
    tell_failure(loaded);
    return exit_status::failure;
  }
  recall_letters(state);
  if (state.noise || state.curve) recall_with_noise(state);
  write_overflows(state);

  if (state.data) {
    // A stop signal removes the tables not yet whole.
    catch_stops_while_writing();
    const outcome written = write_tables(state);
    if (!written.ok()) {
      tell_failure(written);
      return exit_status::failure;
    }
  } else {
    write_header(state);
    if (state.noise || state.curve)
      write_noise_runs(state);
    else
      write_letters(state);
  }
  if (flush_standard_output() != 0) return exit_status::failure;
  return exit_status::success;
}
