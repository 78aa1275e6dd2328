// The program-wide state of backprop: a network of 35 inputs (7 lines of 5), 4 middle
// and 8 output neurodes, its training set of up to 10 patterns, and the training's
// counters and report file. One instance lives for the whole run; all starts at zero.
#pragma once

#include <cstdint>
#include <cstdio>

#include "backprop/shape.hpp"
#include "common/random_source.hpp"
#include "trace_table/trace_table.hpp"

struct backprop_state {
  // inputs[p][j]: input j of pattern p, clamped into 0.1..0.9.
  double inputs[max_patterns][input_count];
  // desired_output[p][k]: desired output of output neurode k, as read (any integer).
  double desired_output[max_patterns][output_count];
  // desired_text[p]: the desired-output part of pattern p's trace records, exactly as
  // printed, desired_length[p] bytes (83 to 115: the outputs are 16-bit integers);
  // formatted once the training set is read, for each pattern in use.
  char desired_text[max_patterns][128];
  std::uint8_t desired_length[max_patterns];
  // Patterns in use, 0..10 (a count of 0 or less reads none).
  std::int16_t pattern_count;
  // mid_weights[i][j]: from input j to middle neurode i; seeded in -0.25..0.25.
  double mid_weights[middle_count][input_count];
  // out_weights[k][i]: from middle neurode i to output neurode k; seeded in -0.25..0.25.
  double out_weights[output_count][middle_count];
  // Outputs at the latest forward pass, 0..1.
  double mid_output[middle_count];
  double actual_output[output_count];
  // Desired minus actual output at the latest adaptation.
  double out_error[output_count];
  // Error term of each middle neurode at the latest adaptation.
  double mid_error[middle_count];
  // Sum of absolute output errors of each pattern at its latest presentation, >= 0.
  double pattern_error[max_patterns];
  // Presentation counter: 1 once the training set is read, +1 after each presentation
  // during training. Wider than 16 bits, so that it counts truly however long it runs.
  std::int64_t iteration;
  // Passes evaluated so far, the trace's pass number.
  std::int64_t passes;
  // Latest pass evaluation: 0 go on, 1 training complete, -1 error in learning.
  std::int16_t learn_state;
  // "backprop.out", open from the end of the reading of the training set to the end.
  std::FILE* out_file;
  // The buffer of out_file: 64 KiB, so that a run makes few writes.
  char out_buffer[1 << 16];
  // The errno of the first failed write (or close) of out_file, as soon as it is seen;
  // 0 while none has failed.
  int out_file_error;
  // The stop signal (SIGINT, SIGTERM or SIGHUP) that ended training, or 0.
  int stop_signal;
  // Draws the initial weights; seeded by seed_network.
  random_source random;
  // The trace asked for by --trace, open for the whole run; without it, none.
  trace_table trace;
};
