// backprop: a 35-4-8 network learns up to ten letter patterns from "alphabet" by back
// propagation, pass after pass, with a full record of the run in "backprop.out".
#include <cstdio>

#include "backprop/messages.hpp"
#include "backprop/state.hpp"
#include "backprop/training.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "common/options.hpp"

namespace {

int end_with_file_error() {
  std::fputs(backprop_messages::file_error_end, stdout);
  flush_standard_output();
  return exit_status::failure;
}

}  // namespace

int main(int argc, char** argv) {
  set_up_console();
  if (const auto status = answer_options(
          argc, argv,
          {backprop_messages::name, backprop_messages::synopsis, backprop_messages::help}))
    return *status;
  static backprop_state state{};

  // Seed, then the training set; "backprop.out" is opened only once it has loaded.
  if (prepare_training(state) != 0) return end_with_file_error();
  if (open_report_file(state) != 0) return end_with_file_error();

  switch (train(state)) {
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
  if (flush_standard_output() != 0) return exit_status::failure;
  return state.learn_state == -1 ? exit_status::learning_error : exit_status::success;
}
