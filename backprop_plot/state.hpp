// The program-wide state of backprop-plot: what it was asked to make, from which record,
// the record as read, and what it removed. One instance lives for the whole run.
#pragma once

#include <string>
#include <vector>

#include "backprop_record/record.hpp"

enum class output_kind {
  png,       // backprop-error.png, backprop-weights.png and backprop-responses.png
  svg,       // the same pictures as SVG
  terminal,  // all three drawn on standard output
  data,      // the tables backprop-error.tsv, backprop-weights.tsv, backprop-responses.tsv
             // and backprop-texts.tsv
};

struct plot_state {
  // What to make: png unless an option asks for another.
  output_kind output;
  // The time gnuplot may take for one picture, in seconds, >= 1: 60, far above the
  // second that the sample's three pictures take together.
  int gnuplot_seconds;
  // The record's file name as given: "backprop.out", the command's operand, or "-" for
  // standard input.
  const char* record_name;
  // The record as read.
  backprop_record record;
  // The files of the chosen kind that this record cannot give and that an earlier
  // record had left, removed: at most the weights' and the responses'.
  std::vector<std::string> removed;
};
