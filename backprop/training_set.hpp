// The reader of the file "alphabet": a header of three integers, a pattern count, then
// per pattern its input lines of five integers and a line of eight desired outputs.
#pragma once

#include <cstdint>
#include <cstdio>

#include "backprop/state.hpp"

// What is wrong with a training set, if anything.
enum class training_set_fault {
  none,
  header,   // the first line does not yield 3 integers
  count,    // the second line does not yield the pattern count
  layout,   // the header's input lines would reach past the 35 inputs
  input,    // an input line does not yield 5 integers
  desired,  // the desired outputs do not yield 8 integers
};

struct training_set_reading {
  training_set_fault fault;
  // For a header or count fault, the count the read gave (-1: the file ended first).
  std::int16_t count_read;
  // For an input or desired fault, the pattern being read, from 0.
  std::int16_t pattern;
};

// Fills inputs, desired_output and pattern_count from the open file, printing nothing;
// the reading stops at the first fault. Only the order and number of the integers
// matter, not the line layout.
training_set_reading read_training_file(backprop_state& state, std::FILE* file);

// backprop's reading of "alphabet", with its messages on the console: 0 on success, -1
// after printing what failed.
std::int16_t read_training_set(backprop_state& state);
