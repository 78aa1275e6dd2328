// The training driver. The weights change after every presentation, so the errors that
// a pass evaluation tests were each measured under different weights.
#include "backprop/training.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "backprop/adaptation.hpp"
#include "backprop/messages.hpp"
#include "backprop/network.hpp"
#include "backprop/reports.hpp"
#include "backprop/trace_rows.hpp"
#include "backprop/training_set.hpp"
#include "common/console.hpp"
#include "common/input_file.hpp"
#include "common/stop_signals.hpp"
#include "trace_table/trace_table.hpp"

namespace {

constexpr char report_file_name[] = "backprop.out";

// The stop signal caught during training, or 0; tested by the training loop between
// presentations. It must be a static: a signal handler can reach nothing else.
volatile std::sig_atomic_t caught_signal = 0;

extern "C" void request_stop(int signal) { caught_signal = signal; }

// Between two presentations: why training must end now, if it must.
std::optional<training_end> stop_reason(backprop_state& state) {
  if (caught_signal != 0) {
    state.stop_signal = caught_signal;
    return training_end::stopped;
  }
  if (std::ferror(stdout) != 0) return training_end::console_failed;
  return std::nullopt;
}

// The passes themselves, while the stop signals are caught.
training_end run_passes(backprop_state& state) {
  state.learn_state = 0;
  while (state.learn_state == 0) {
    for (std::int16_t p = 0; p < state.pattern_count; ++p) {
      present_pattern(state, p);
      adapt_weights(state, p);
      ++state.iteration;
      std::fputs(backprop_messages::presentation_mark, stdout);
      if (const auto end = stop_reason(state)) return *end;
    }
    state.learn_state = evaluate_pass(state);
    if (std::ferror(state.out_file) != 0) {
      state.out_file_error = errno != 0 ? errno : EIO;  // the failed write's: nothing since failed
      return training_end::write_failed;
    }
    end_of_pass();
    end_of_traced_step(state.trace);
    if (const auto end = stop_reason(state)) return *end;
  }
  return training_end::finished;
}

}  // namespace

std::int16_t prepare_training(backprop_state& state) {
  seed_network(state);
  const std::int16_t status = read_training_set(state);
  format_desired_outputs(state);
  state.iteration = 1;
  return status;
}

std::int16_t open_report_file(backprop_state& state) {
  state.out_file = std::fopen(report_file_name, "w");
  if (state.out_file != nullptr) {
    std::setvbuf(state.out_file, state.out_buffer, _IOFBF, sizeof state.out_buffer);
    return 0;
  }
  const int open_error = errno;
  std::fputs(backprop_messages::error_opening_output, stdout);
  report_file_failure(backprop_messages::name, report_file_name, std::strerror(open_error));
  return -1;
}

void present_pattern(backprop_state& state, std::int16_t p) {
  forward_pass(state, p);
  write_trace(state, p);
}

std::int16_t evaluate_pass(backprop_state& state) {
  std::int16_t complete = 1;
  bool bad = false;
  double total = 0.0;
  write_pass_heading(state);
  for (std::int16_t p = 0; p < state.pattern_count; ++p) {
    write_pattern_error(state, p);
    total = total + state.pattern_error[p];
    if (state.pattern_error[p] >= completion_bound) complete = 0;
    if (state.pattern_error[p] >= error_bound) bad = true;
  }
  const std::int16_t result = bad ? static_cast<std::int16_t>(-1) : complete;
  write_pass_total(state, total);
  ++state.passes;
  trace_pass(state, total);
  return result;
}

training_end train(backprop_state& state) {
  // From here on a stop signal asks the training loop to stop. Interrupted writes
  // restart, so no report is cut short by the signal.
  sigset_t none;
  sigemptyset(&none);
  const stop_actions saved = catch_stop_signals(request_stop, none);
  const training_end end = run_passes(state);
  release_stop_signals(saved);
  return end;
}

void end_by_stop_signal(const backprop_state& state) {
  std::signal(state.stop_signal, SIG_DFL);
  std::raise(state.stop_signal);
  std::_Exit(128 + state.stop_signal);  // not reached: the signal ends the program
}

void post_results(backprop_state& state) {
  write_end_message(state);
  post_middle_weights(state);
  post_output_weights(state);
  // The final showing changes no weight and does not advance the iteration.
  for (std::int16_t p = 0; p < state.pattern_count; ++p) present_pattern(state, p);
}

std::int16_t close_report_file(backprop_state& state) {
  if (std::ferror(state.out_file) != 0 && state.out_file_error == 0)
    state.out_file_error = errno != 0 ? errno : EIO;
  // A failure on the last write-out is told only by the close.
  if (std::fclose(state.out_file) != 0 && state.out_file_error == 0)
    state.out_file_error = errno != 0 ? errno : EIO;
  state.out_file = nullptr;
  if (state.out_file_error == 0) return 0;
  std::fputs(backprop_messages::error_writing_output, stdout);
  report_file_failure(backprop_messages::name, report_file_name,
                      std::strerror(state.out_file_error));
  return -1;
}
