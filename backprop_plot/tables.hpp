// The record's tables as tab-separated text with a header line: the error of every pass,
// and the final weights. They are the files of --data and the data gnuplot draws.
#pragma once

#include <cstdio>

#include "backprop_plot/record.hpp"

// "pass", "iteration", "total", "pattern 0" ... : one row a pass kept, the numbers as
// the record gives them.
void write_error_table(std::FILE* file, const backprop_record& record);

// "layer", "neurode", "input", "line", "column", "weight": one row a weight, the middle
// layer's first (input = line * 5 + column of the letter grid), then the output layer's
// (input = middle neurode; line = output neurode, column = middle neurode).
void write_weight_table(std::FILE* file, const backprop_record& record);

// The largest size of a weight of each layer, > 0 (1 where all are 0).
double largest_middle_weight(const backprop_record& record);
double largest_output_weight(const backprop_record& record);
