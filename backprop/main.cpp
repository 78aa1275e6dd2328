// backprop: a 35-4-8 network learns up to ten letter patterns from "alphabet" by back
// propagation, pass after pass, with a full record of the run in "backprop.out".
#include <cstdio>

#include "backprop/messages.hpp"
#include "backprop/state.hpp"
#include "backprop/training.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"

namespace {

int end_with_file_error() {
  std::fputs(backprop_messages::file_error_end, stdout);
  return exit_status::failure;
}

}  // namespace

int main() {
  set_up_console();
  static backprop_state state{};

  // Seed, then the training set; "backprop.out" is opened only once it has loaded.
  if (prepare_training(state) != 0) return end_with_file_error();
  if (open_report_file(state) != 0) return end_with_file_error();

  switch (train(state)) {
    case training_end::write_failed:
      close_report_file(state);  // tells the failure
      return end_with_file_error();
    case training_end::interrupted:
      if (close_report_file(state) != 0) return end_with_file_error();
      return exit_status::interrupted;
    case training_end::finished: break;
  }

  // End message, final weights and the final showing of every pattern.
  post_results(state);
  if (close_report_file(state) != 0) return end_with_file_error();
  return exit_status::success;
}
