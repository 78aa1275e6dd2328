// backprop-plot: pictures of a backprop run from its record, "backprop.out": the error
// of every pass, the final weights as Hinton diagrams and the final responses; drawn by
// gnuplot.
#include <cstdio>

#include "backprop_plot/messages.hpp"
#include "backprop_plot/missing_parts.hpp"
#include "backprop_plot/options.hpp"
#include "backprop_plot/outputs.hpp"
#include "backprop_plot/state.hpp"
#include "backprop_record/record_file.hpp"
#include "common/console.hpp"
#include "common/exit_status.hpp"
#include "output_set/stop_signals.hpp"

namespace {

// Every failure is told here, as one line on standard error.
void tell_failure(const outcome& failure) {
  std::fprintf(stderr, plot_messages::failure_line, plot_messages::name, failure.why().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Its lines come between drawings that take a while: each is shown as it ends.
  set_up_console(terminal_output::by_line);
  static plot_state state{};
  if (const auto status = read_options(argc, argv, state)) return *status;

  // The whole record is read before any file is made: a file that is no record leaves
  // nothing behind.
  outcome loaded = load_record(state.record_name, state.record);
  if (loaded.ok()) loaded = whole_pass_read(state);
  if (!loaded.ok()) {
    tell_failure(loaded);
    return exit_status::failure;
  }
  catch_stops_while_writing();
  const outcome made = make_outputs(state);
  // Where a record cut short ends, once what could be made of it is out.
  std::fflush(stdout);  // the names of the files written come first
  if (made.ok())
    report_missing_parts(state);
  else
    tell_failure(made);
  if (flush_standard_output() != 0 || !made.ok()) return exit_status::failure;
  return exit_status::success;
}
