// The reading of a record written by backprop ("backprop.out"): the passes' errors, the
// final weights and how the record ends. It is read line by line in one pass, in memory
// that does not grow with its length: a run of more than 8192 passes keeps every
// second, fourth, ... pass, evenly, and always its last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "backprop/shape.hpp"

// The most passes kept; more are thinned to every other one kept.
inline constexpr std::size_t kept_passes = 8192;

// One whole pass as its report gives it.
struct pass_row {
  // The pass's number, from 1.
  std::int64_t pass;
  // The iteration number of the pass's last presentation, >= 1.
  std::int64_t iteration;
  // Total error of the pass, >= 0.
  double total;
  // pattern_error[p]: total error of pattern p, for p below the record's pattern_count.
  double pattern_error[max_patterns];
};

// How the reading ended.
enum class record_end {
  complete,        // training ended, the weights and the final responses are whole
  inside_pass,     // the record stops inside pass pass_count + 1
  after_pass,      // the record stops after the report of its last pass
  inside_weights,  // the record stops in the end message or the weight listings
  inside_final,    // the record stops in the final responses, after whole weights
  not_a_record,    // a line that backprop does not write where it stands
  empty,           // the file has not a byte
  read_failed,     // reading the file failed, read_error tells why
};

struct backprop_record {
  // Patterns of the training set, 1..10: the presentations of the first pass.
  std::int16_t pattern_count;
  // The whole passes read.
  std::int64_t pass_count;
  // The passes kept, in order: all of them up to 8192; beyond, every stride-th from the
  // first, and the last. Empty only when pass_count is 0.
  std::vector<pass_row> passes;
  // The distance between the passes kept, a power of 2.
  std::int64_t stride;
  // True when the training ended with an error in learning rather than complete.
  bool learning_error;
  // True once both weight listings have been read whole; the weights below are then set.
  bool weights_posted;
  // mid_weights[i][j]: from input j (line j / 5, column j % 5) to middle neurode i.
  double mid_weights[middle_count][input_count];
  // out_weights[k][i]: from middle neurode i to output neurode k.
  double out_weights[output_count][middle_count];
  // desired_output[p][k]: what output neurode k should answer to pattern p, as the first
  // pass gives it; set for p below pattern_count.
  double desired_output[max_patterns][output_count];
  // True once the final response to every pattern has been read whole (never for a
  // training set of no pattern); final_output below is then set.
  bool responses_posted;
  // final_output[p][k]: output neurode k's answer to pattern p under the final weights.
  double final_output[max_patterns][output_count];
  record_end end;
  // The line where the reading stopped, from 1: the last line of the file, or the first
  // line that is not part of a record.
  std::int64_t line;
  // For not_a_record: what backprop writes at that line ("an iteration line").
  const char* expected;
  // For read_failed: the errno of the failed read, else 0.
  int read_error;
};

// The bytes at a record's end that read_record_ending reads after the first pass: the
// last passes, the weights and the final showing of 10 patterns take some 9 KiB.
inline constexpr long ending_window = 64L * 1024;

// Reads the whole record from file into record.
void read_record(std::FILE* file, backprop_record& record);
// Reads what the final network needs: as read_record, but where file is a regular file
// that goes on for more than ending_window bytes after the first pass, only the first
// pass and what follows the first pass total line in the last ending_window bytes; the
// passes between are not read, and pass_count, passes and line count only what was. A
// reading that then finds the record cut short or not a record reads the whole file
// again, so that it is told as read_record tells it.
void read_record_ending(std::FILE* file, backprop_record& record);
