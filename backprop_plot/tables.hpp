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

// "pattern", "output", "desired", "final", "label": one row an output neurode of a
// pattern, in order; label is the final output as the picture writes it on its square.
// The record's responses must be posted.
std::string response_table(const backprop_record& record);

// "part", "number", "text": what the pictures of the record draw as text, each formatted
// as drawn, a row a line of it, and the shape of the network, so that another drawing of
// the tables (the web page's) needs no text or constant of its own. The parts, in order:
// "lines", "columns", "middle neurodes" and "output neurodes" of the shape (number
// only); "end" (text "complete", "error in learning" or "cut short"); the error curve's
// "error title", "error xlabel", "error ylabel", "pass total", "pattern" (number p, its
// legend name) and "bound" (number the bound's error, its legend); once the weights are
// read, "weights title", "middle layer" (number the layer's largest size, the label of
// its scale), "middle neurode" (number i, its panel's title), "middle xlabel", "middle
// ylabel", "output layer" (number its largest size, its panel's title in three rows),
// "output xlabel", "output ylabel"; once the responses are read, "responses title",
// "desired heading", "final heading", "responses xlabel". The record must hold a pass.
std::string text_table(const backprop_record& record);
