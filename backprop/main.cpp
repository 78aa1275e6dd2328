// backprop: a 35-4-8 network learns up to ten letter patterns from "alphabet" by back
// propagation, pass after pass, with a full record of the run in "backprop.out".
#include <cstdio>

#include "backprop/messages.hpp"
#include "backprop/state.hpp"
#include "backprop/training.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "trace_table/trace_table.hpp"

namespace {

int end_with_file_error() {
  std::fputs(backprop_messages::file_error_end, stdout);
  flush_standard_output();
  return exit_status::failure;
}

}  // namespace

int main(int argc, char** argv) {
  set_up_console();
  const char* trace_file = nullptr;
  if (const auto status = read_trace_option(
          argc, argv,
          {backprop_messages::name, backprop_messages::synopsis, backprop_messages::help},
          trace_file))
    return *status;
  static backprop_state state{};
  if (open_trace(state.trace, backprop_messages::name, trace_file,
                 backprop_messages::trace_header) != 0)
    return exit_status::failure;

  // Seed, then the training set; "backprop.out" is opened only once it has loaded.
  if (prepare_training(state) != 0) return end_with_file_error();
  if (open_report_file(state) != 0) return end_with_file_error();

  const training_end end = train(state);
  // Every pass's rows are out however training ended.
  const std::int16_t traced = close_trace(state.trace);
  switch (end) {
    case training_end::write_failed:
      close_report_file(state);  // tells the failure
      return end_with_file_error();
    case training_end::console_failed:
      close_report_file(state);
      flush_standard_output();  // tells the failure
      return exit_status::failure;
    case training_end::stopped:
      // The file is closed whole and the console written out before the signal ends it.
      close_report_file(state);
      flush_standard_output();
      end_by_stop_signal(state);
    case training_end::finished: break;
  }

  // End message, final weights and the final showing of every pattern.
  post_results(state);
  if (close_report_file(state) != 0) return end_with_file_error();
  if (flush_standard_output() != 0 || traced != 0) return exit_status::failure;
  return state.learn_state == -1 ? exit_status::learning_error : exit_status::success;
}
