// The gnuplot scripts of the two pictures, with their data inline: the error curve and
// the final weights as Hinton diagrams.
#pragma once

#include <cstdio>

#include "backprop_plot/record.hpp"

// The gnuplot terminal a picture is drawn for.
struct picture_terminal {
  const char* setting;  // "set terminal" line, without the line end
  const char* output;   // the file gnuplot writes, or null for standard output
  bool text;            // a character terminal: each curve is drawn with its own character
};

// The error of every pass and of each pattern against the iteration number, on a
// logarithmic axis, with the completion bound.
void write_error_script(std::FILE* script, const backprop_record& record,
                        const picture_terminal& terminal);

// The final weights: each middle neurode's on its letter grid, and the output layer's.
// The record's weights must be posted.
void write_weights_script(std::FILE* script, const backprop_record& record,
                          const picture_terminal& terminal);
