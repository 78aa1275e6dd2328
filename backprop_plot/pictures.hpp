// The gnuplot scripts of the three pictures of a record: the error curve, the final
// weights as Hinton diagrams and the final responses, each with its data inline.
#pragma once

#include <string>

#include "backprop_plot/picture_texts.hpp"
#include "backprop_plot/state.hpp"
#include "backprop_record/record.hpp"

// What a picture is drawn on: a PNG or SVG picture of its own size, or (for the error
// curve only) the character terminal of columns by lines.
struct picture_target {
  output_kind format;  // png, svg or terminal
  int columns;         // for the terminal: 40 to 1000
  int lines;           // for the terminal: 15 to 1000
};

// The gnuplot script that prints the picture on gnuplot's standard output. The only
// texts in it that come from the record are numbers, in datablocks, and the characters
// of the pattern names, in single-quoted strings: gnuplot reads none of them as code.
std::string picture_script(const backprop_record& record, picture_kind kind,
                           const picture_target& target);
