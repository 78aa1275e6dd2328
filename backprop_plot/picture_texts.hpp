// What each picture of a record shows beside its data, decided once for the gnuplot
// scripts, the character diagrams and the table of the pictures' texts that --data
// writes: which pictures a record holds, their titles, legends and labels, the bounds
// drawn, the colours and the scale of each layer's weights.
#pragma once

#include <string>
#include <vector>

#include "backprop/shape.hpp"
#include "backprop_plot/state.hpp"
#include "backprop_record/record.hpp"

// The error curve's colours, as gnuplot and SVG name them: the pass total's, one a
// pattern (ten told apart easily, none the total's black or near the bounds' red) and
// the bounds'.
inline constexpr char total_colour[] = "black";
inline constexpr const char* pattern_colours[max_patterns] = {
    "#1f77b4", "#ff7f0e", "#2ca02c", "#9467bd", "#8c564b",
    "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#000080"};
inline constexpr char bound_colour[] = "#e00000";

enum class picture_kind { error, weights, responses };
inline constexpr picture_kind picture_kinds[] = {picture_kind::error, picture_kind::weights,
                                                 picture_kind::responses};

// Whether the record holds what the picture shows: the error curve always (it has a
// whole pass), the weights and the responses once read whole.
bool record_holds(const backprop_record& record, picture_kind kind);

// The output file of a picture in a format of files (png, svg or data: its table).
std::string output_file_name(picture_kind kind, output_kind format);

// The picture's title, as drawn over it.
std::string picture_title(const backprop_record& record, picture_kind kind);

// How the training that a record records ended, as the error curve's title tells it: a
// record cut off in the end message or after it ended as its last pass did.
enum class recorded_training_end { complete, learning_error, cut_short };
recorded_training_end end_of_training(const backprop_record& record);

// A bound drawn across the error curve: a pattern's error, and its legend.
struct bound_line {
  double value;
  std::string legend;
};
// The completion bound, and after an error in learning the error bound that a pattern
// reached, named as in a picture or (terminal) on the character terminal.
std::vector<bound_line> bound_lines(const backprop_record& record, bool terminal);

// The texts the pictures draw that hold a number: the error axis, the middle layer's
// scale, a middle neurode's panel and the output layer's panel (three lines).
std::string error_ylabel();
std::string middle_layer_label(const backprop_record& record);
std::string middle_neurode_title(int i);
std::string output_layer_title(const backprop_record& record);

// The largest size of a weight of each layer, >= 0 (0 where all are 0): the scale of
// its Hinton diagrams and character diagrams.
double largest_middle_weight(const backprop_record& record);
double largest_output_weight(const backprop_record& record);
