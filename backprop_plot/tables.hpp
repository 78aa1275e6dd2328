// The record's tables as tab-separated text with a header line: the error of every pass,
// the final weights and the final responses. They are the files of --data and the data
// gnuplot draws.
#pragma once

#include <string>

#include "backprop_record/record.hpp"

// "pass", "iteration", "total", "pattern 0" ... : one row a pass kept, the numbers as
// the record gives them.
std::string error_table(const backprop_record& record);

// "layer", "neurode", "input", "line", "column", "weight": one row a weight, the middle
// layer's first (input = line * 5 + column of the letter grid), then the output layer's
// (input = middle neurode; line = output neurode, column = middle neurode). The record's
// weights must be posted.
std::string weight_table(const backprop_record& record);

// "pattern", "output", "desired", "final": one row an output neurode of a pattern, in
// order. The record's responses must be posted.
std::string response_table(const backprop_record& record);

// The largest size of a weight of each layer, > 0 (1 where all are 0).
double largest_middle_weight(const backprop_record& record);
double largest_output_weight(const backprop_record& record);
