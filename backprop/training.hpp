// The training driver: set-up, passes of presentations each followed by the pass
// evaluation, and the report file's opening and closing.
#pragma once

#include <cstdint>

#include "backprop/state.hpp"

// Seed dialogue and seeding, then the training set; iteration set to 1 either way.
// The reader's result: 0, or -1 after its message.
std::int16_t prepare_training(backprop_state& state);

// Opens "backprop.out" for writing: 0, or -1 after "\n error in opening output file!"
// and the reason on standard error.
std::int16_t open_report_file(backprop_state& state);

// Forward pass for pattern p, then its trace block in the file.
void present_pattern(backprop_state& state, std::int16_t p);

// Writes the pass report; 1 when every pattern's error is below the completion bound,
// -1 when any reaches the error bound, 0 otherwise.
std::int16_t evaluate_pass(backprop_state& state);

enum class training_end {
  finished,        // learn_state is 1 or -1
  stopped,         // by the stop_signal, between two presentations
  write_failed,    // a write to "backprop.out" failed; close_report_file tells it
  console_failed,  // a write to standard output failed; flush_standard_output tells it
};

// Passes until evaluate_pass says complete or error. A stop signal (SIGINT, SIGTERM,
// SIGHUP) lets the presentation in hand finish, so that the file holds only whole
// records; one that was ignored when training began stays ignored. Outside training
// the signals keep the actions they had.
training_end train(backprop_state& state);

// After a stop: sets the default action of stop_signal and raises it, so that the
// calling shell sees the program ended by that signal.
[[noreturn]] void end_by_stop_signal(const backprop_state& state);

// The end message, the weight listings and the final showing of every pattern.
void post_results(backprop_state& state);

// Writes out and closes "backprop.out": 0, or -1 after "\n error in writing output file!"
// and the reason on standard error.
std::int16_t close_report_file(backprop_state& state);
