// The program-wide state of backprop-plot: what it was asked to make, from which record,
// and the record as read. One instance lives for the whole run.
#pragma once

#include "backprop_plot/record.hpp"

enum class output_kind {
  png,       // backprop-error.png and backprop-weights.png
  svg,       // the same pictures as SVG
  terminal,  // both drawn on standard output
  data,      // backprop-error.tsv and backprop-weights.tsv, no gnuplot
};

struct plot_state {
  // What to make: png unless an option asks for another.
  output_kind output;
  // The record's file name as given: "backprop.out" or the command's operand.
  const char* record_name;
  // The record as read.
  backprop_record record;
};
